/*
 * Fills a card from a character's id and battle data. Both update methods share ShowMember for
 * name, portrait and fallen look, and differ in whether the bars jump or run to their values. The
 * attribute marks are separate: they are switched on one by one and stay until hidden. A slot
 * without a member is marked by setButtonEmpty, which also blocks new marks.
 */
#include "battle_view/panels/player_info.h"

#include "battle/rules/character_data.h"
#include "battle_view/hud/widget_effects.h"
#include "data/language/string_id_table.h"
#include "data/tables/character_tables.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/dynamic_ui.h"

namespace torvi {

void PlayerInfo::Describe(engine::Schema<PlayerInfo>& schema) {
    schema.Required("roleTex", &PlayerInfo::roleTex)
        .Required("effects", &PlayerInfo::effects)
        .Required("roleName", &PlayerInfo::roleName)
        .Required("hp", &PlayerInfo::hp)
        .Required("sp", &PlayerInfo::sp)
        .Required("HP", &PlayerInfo::HP)
        .Required("SP", &PlayerInfo::SP)
        .Required("bg", &PlayerInfo::bg)
        .Required("lockBg", &PlayerInfo::lockBg)
        .Required("deadColor", &PlayerInfo::deadColor)
        .Optional("fallenTint", &PlayerInfo::fallenTint_)
        .Required("deadSpr", &PlayerInfo::deadSpr)
        .Required("grid", &PlayerInfo::grid)
        .Required("line", &PlayerInfo::line);
}

// Sets every colour in both directions, so a card that showed a fallen member returns to white
// once that member is revived.
void PlayerInfo::ShowMember(int characterId, bool fallen) {
    const auto row = CharacterInfoMgr::GetInfoById(characterId);
    // An id without a table row gives a blank name, but the portrait is still looked up by the id.
    roleName->SetText(row ? UIString(row->name) : "");
    roleTex->LoadTexture(fmt::format("Imgs/Chara/SelectCharaUI/CharaLarge_{}", characterId));
    roleTex->ResizeToPixels();

    deadSpr->SetActive(fallen);
    roleTex->SetColor(fallen ? fallenTint_ : engine::kWhite);
    roleName->SetColor(fallen ? deadColor : engine::kWhite);
    // Follows the name's colour, so it has to come after that has been set.
    bg->SetColor(roleName->GetColor());
    SetFallenLook(*roleTex, fallen);
}

void PlayerInfo::updatePlayerInfoNoDynamicUI(int characterId, const CharacterData& data) {
    // Zero HP already counts as fallen. Marks are left alone here, unlike in the animated update.
    ShowMember(characterId, data.CurrentHP <= 0);
    SetFill(*hp, BarRatio(data.CurrentHP, data.MaxHP()));
    SetFill(*sp, BarRatio(data.CurrentSP, data.MaxSp));
}

void PlayerInfo::updatePlayerInfoByDynamicUI(int characterId, const CharacterData& data) {
    constexpr float kBarSeconds = 1;
    ShowMember(characterId, data.CurrentHP <= 0);
    // The target is kept between 0 and 1, so 120 HP out of 100 would run the bar to exactly full.
    RunFill(*hp, engine::Clamp01(BarRatio(data.CurrentHP, data.MaxHP())), kBarSeconds);
    RunFill(*sp, engine::Clamp01(BarRatio(data.CurrentSP, data.MaxSp)), kBarSeconds);
    // A fallen member loses the marks set earlier, so marks meant to be seen belong to living
    // members.
    if (data.CurrentHP <= 0) hideAttributeIcon();
}

void PlayerInfo::setAttributeIcon(int id) {
    if (isEmpty) return;
    // A mark that is already showing is skipped, so raising the same attribute again does not
    // restart its animation. Ids outside the list are ignored.
    if (id >= 0 && id < std::ssize(effects) && !effects[id]->Owner().IsActiveSelf()) {
        effects[id]->Owner().SetActive(true);
        StoppedAnimation(*effects[id]).play();
    }
    grid->SetEnabled(true);
}

void PlayerInfo::hideAttributeIcon() {
    for (const engine::Ref<engine::Picture>& icon : effects) icon->Owner().SetActive(false);
}

void PlayerInfo::resetPlayerHpAndSpBar() {
    SetFill(*hp, 0);
    SetFill(*sp, 0);
}

void PlayerInfo::setButtonEmpty(bool empty) {
    isEmpty = empty;
    // With false this also switches deadSpr on, whatever the member's state. Call it before an
    // update method, whose ShowMember then sets deadSpr by the actual HP.
    for (engine::Object* part : {&bg->Owner(), &roleName->Owner(), &roleTex->Owner(), &*HP, &*SP, &*deadSpr, &*line}) {
        part->SetActive(!empty);
    }
    lockBg->Owner().SetActive(empty);
}

}  // namespace torvi
