/*
 * Draws one card of the party selection and turns its taps into picks. The card does not keep the
 * team: a tap goes to `SelectCharaUI`, whose refresh calls back `SetChaEnable` or `SetDisable` on
 * the cards, and that sets `selected`. `SetData` has to come before `ShowItem`, and `SetTweenPos`
 * before the first tap, because the lift starts where the slide-in ends.
 */
#include "story/windows/chara_item.h"

#include "data/language/string_id_table.h"
#include "data/tables/character_tables.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"
#include "story/story_flow.h"
#include "story/torvi_user_data.h"
#include "story/windows/select_chara_ui.h"

namespace torvi {
namespace {

// Counts places from 0 and covers 0 to 2, enough for a party of three: 1 gives "2nd".
std::string Ordinal(int place) {
    if (place == 0) return "1st";
    return place == 2 ? "3rd" : fmt::format("{}nd", place + 1);
}

}  // namespace

void CharaItem::Describe(engine::Schema<CharaItem>& schema) {
    schema.Required("select", &CharaItem::select)
        .Required("chaTex", &CharaItem::chaTex)
        .Required("lockIcon", &CharaItem::lockIcon)
        .Required("buttonBg", &CharaItem::buttonBg)
        .Required("blackCha", &CharaItem::blackCha)
        .Required("chaName", &CharaItem::chaName)
        .Required("unLock", &CharaItem::unLock)
        .Required("chaPos", &CharaItem::chaPos)
        .Required("line", &CharaItem::line)
        .Operation("SetActive", &CharaItem::SetActive);
}

void CharaItem::OnFirstFrame() {
    chaUI = UISystem::Instance().FindWindow<SelectCharaUI>();
    tweenUp = Owner().Add<engine::TweenPosition>();
    // Kept off so that it does not compete with the slide-in for the card's position before the
    // first pick.
    tweenUp->SetEnabled(false);
}

bool CharaItem::IsWithheld() const {
    return _info->charaid == kLockedCharacter && TorviUserData::Instance().gameType == GameType::NewGame;
}

void CharaItem::ShowItem() {
    if (!_info) return;
    // The editor opens the withheld character too.
    const bool locked = IsWithheld() && !GameClient::Instance()->isEditor;
    chaTex->LoadTexture(fmt::format("Imgs/Chara/SelectCharaUI/CharaLarge_{}", _info->charaid));
    // One label is filled, since the lines below hide the other.
    locked ? unLock->SetText(UIString("UI_尚未解锁")) : chaName->SetText(UIString(_info->name));
    for (engine::Object* part : {&*lockIcon, &unLock->Owner(), &*blackCha}) part->SetActive(locked);
    for (engine::Object* part : {&chaTex->Owner(), &chaName->Owner(), &line->Owner()}) part->SetActive(!locked);
    ShowPicked(false);
    Get<engine::Button>()->SetEnabled(!locked);
}

void CharaItem::ShowPicked(bool picked) {
    selected = picked;
    for (engine::Object* part : {&*select, &*buttonBg, &chaPos->Owner()}) part->SetActive(picked);
}

void CharaItem::SetChaEnable() {
    ShowPicked(true);
    blackCha->SetActive(false);
    // The place is right because the team list is changed before the refresh that leads here.
    chaPos->SetText(Ordinal(chaUI->GetTeamIndex(_info->charaid)));
}

void CharaItem::SetDisable() {
    ShowPicked(false);
    blackCha->SetActive(IsWithheld());
}

void CharaItem::SetActive() {
    // `selected` changes inside these calls, so the branch rests on its value before the tap.
    if (selected) {
        chaUI->RemoveRole(_info->charaid);
        HideTweenUp();
    } else {
        chaUI->AddRole(_info->charaid);
        ShowTweenUp();
    }
}

void CharaItem::ShowTweenUp() {
    constexpr engine::Vec3 kRise{0, 20, 0};
    constexpr float kRiseSeconds = 0.1f;
    // From its place in the row, or a tap on a card that is still moving would leave it stranded.
    tweenUp->from = tweenEnterOrExit->to;
    tweenUp->to = tweenUp->from + kRise;
    tweenUp->duration = kRiseSeconds;
    tweenUp->PlayForward();
}

void CharaItem::HideTweenUp() {
    tweenUp->PlayReverse();
}

}  // namespace torvi
