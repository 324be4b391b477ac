/*
 * Draws the small pictures of the expedition screens: ability icons and grades, reward icons and
 * member portraits. The strip functions spawn a row object for each entry, fill it, and enable the
 * grid last so that it lays out the complete set. They append to what the grid holds, so clearing
 * it is the caller's task.
 */
#include "screens/features/expeditions/expedition_icons.h"

#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/widgets/rewards.h"
#include "screens/features/common/rows.h"
#include "screens/features/expeditions/expedition_rules.h"

namespace torvi {
namespace {

constexpr float kStripGap = 20;
constexpr engine::Vec2 kFilledPlaceSize{124, 124};
constexpr float kEmptyFrameAlpha = 0.2f;

}  // namespace

std::string AbilityIconPath(int kind) {
    return fmt::format("Imgs/Expedition/AbilityIcon/{}", kind);
}

std::string PortraitPath(int characterId) {
    return fmt::format("Imgs/PostChara/PostChara_{}", characterId);
}

// The icon follows the ability that was found, not `kind`, because `kind` may be `kAllAbilities`,
// which names no single icon.
void ShowAbilityOf(ExpeditionRoleInfo& role, int kind, engine::Picture& icon, engine::Picture& grade) {
    const std::optional<AbilityInfo> ability = AbilityOf(role, kind);
    icon.LoadTexture(ability ? AbilityIconPath(ability->abId) : "");
    grade.LoadTexture(ability ? fmt::format("Imgs/Expedition/AbilityGrade/nenglidengji_{}", AbilityGrade(ability->num))
                              : "");
}

void ShowAbilityStrip(engine::Grid& strip, const engine::Label& name, const std::vector<int>& iconNumbers) {
    // The offset uses the label's current width, so the name has to be set first. A name 150 wide
    // puts the strip 170 to the right of the label's position.
    PlaceRightOf(strip.Owner(), name.Owner(), name.Width() + kStripGap);
    for (const int number : iconNumbers) {
        const auto icon = AddRow<ExpediAbilityItem>(strip.Owner());
        icon->SetAbiId(number);
        icon->ShowItem();
    }
    strip.SetEnabled(true);
}

std::vector<engine::Ref<RewardItem>> AddRewardIcons(engine::Grid& grid, std::string_view rewards) {
    std::vector<engine::Ref<RewardItem>> icons;
    for (const RewardInfo& reward : ParsePostRewards(rewards)) {
        icons.push_back(AddRow<RewardItem>(grid.Owner()));
        // The type, id and count come from the parsed text; the icons are returned in the same
        // order, so that the caller can adjust them, for example in scale.
        icons.back()->SetData(reward._type, reward._id, reward._count);
    }
    grid.SetEnabled(true);
    return icons;
}

void ExpediAbilityItem::Describe(engine::Schema<ExpediAbilityItem>& schema) {
    schema.Required("icon", &ExpediAbilityItem::icon);
}

void ExpediAbilityItem::ShowItem() {
    // The stored number is the kind less 1, so 2 loads "Imgs/Expedition/AbilityIcon/3".
    icon->LoadTexture(AbilityIconPath(abilityId + 1));
}

void CharaInExpeditionItem::Describe(engine::Schema<CharaInExpeditionItem>& schema) {
    schema.Required("store", &CharaInExpeditionItem::store)
        .Required("NoneChara", &CharaInExpeditionItem::NoneChara)
        .Required("charaIcon", &CharaInExpeditionItem::charaIcon);
}

void CharaInExpeditionItem::ShowItem() {
    SetShown(NoneChara, !_info);
    store->LoadTexture(_info ? "Imgs/ItemStore/rank_1" : "Imgs/Expedition/baise_kuang");
    // An empty place shows its frame at an alpha of 0.2, a filled one at 1.
    store->SetColor(engine::kWhite.WithAlpha(_info ? 1 : kEmptyFrameAlpha));
    // From here on `_info` is dereferenced. An empty place keeps the size and the portrait object
    // as they are.
    if (!_info) return;
    Get<engine::Picture>()->SetSize(kFilledPlaceSize);
    SetShown(charaIcon, true);
    charaIcon->LoadTexture(PortraitPath(_info->id));
}

}  // namespace torvi
