/*
 * Draws the parts of the battle HUD that follow a unit's state: marks along the HP bar for special
 * attacks, a grid of status icons, and labels that rise from a unit one after another. Marks and
 * icons are reused by position: an update overwrites those it has, creates what is lacking, then
 * hides the surplus marks or destroys the surplus icons. Labels are created inactive and queued by
 * unit in dic, and StartDueLabels later sets them going.
 */
#include <algorithm>

#include "battle/rules/rates.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/status/character_value_info.h"
#include "battle_view/status/figure_effect_info.h"
#include "battle_view/status/launch_point.h"
#include "data/tables/battle_tables.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"

namespace torvi {
namespace {

constexpr int kIconsPerRow = 13;
constexpr int kIconPitch = 62;
constexpr float kLaunchPointHeight = -8.5f;
constexpr float kLabelScale = 0.005f;

// Fills rows from left to right and stacks them downwards, so y falls as the index grows. Index 12
// ends the first row at (744, 0), and index 14 is the second of the next row at (62, -62).
engine::Vec3 IconSlot(std::size_t index) {
    const int k = static_cast<int>(index);
    return {kIconPitch * (k % kIconsPerRow), -kIconPitch * (k / kIconsPerRow), 0};
}

/// The HP, in percent, between which a special attack is due.
struct HpWindow {
    int lowest;
    int highest;
};

/// From an entry such as "1_20_50:...".
std::optional<HpWindow> ParseHpWindow(std::string_view entry) {
    // What follows the first colon is dropped; without a colon the whole entry is split.
    // "1_20_50:..." gives the fields 1, 20 and 50, and so the window from 20 to 50.
    const std::vector<std::string> fields = engine::Split(entry.substr(0, entry.find(':')), '_');
    if (fields.size() < 3) return std::nullopt;
    const auto lowest = engine::TryParseInt(fields[1]), highest = engine::TryParseInt(fields[2]);
    if (!lowest || !highest) return std::nullopt;
    return HpWindow{*lowest, *highest};
}

constexpr int kMadeUpEffects = 20;

int RandomBelow(int limit) {
    return engine::Shared<engine::Random>().Next(0, limit);
}

std::shared_ptr<FigureEffect> MakeUpEffect() {
    constexpr int kIcons = 8;
    const bool helpful = RandomBelow(2) == 0;
    ExtraEffectInfo row;
    row.effectType = RandomBelow(kMadeUpEffects);
    row.effectID = std::to_string(row.effectType);
    row.effectName = row.effectDesc = helpful ? "测试用效果UP" : "测试用效果DOWN";
    row.effectProp = helpful ? 1 : 2;
    // Helpful effects take icons 1 to 8 and the others 9 to 16. The number is never 0, which the
    // bar takes to mean no icon.
    row.effectIcon = 1 + RandomBelow(kIcons) + (helpful ? 0 : kIcons);
    row.effectCondition = row.effectRemoveCondition = "0";
    row.effectConditionTarget = row.effectRemoveTarget = "1";
    return std::make_shared<FigureEffect>(row);
}

}  // namespace

void BattleUI::updateSpecialAttack(const engine::Ref<Character>& target) {
    const int maxHp = target->data()->MaxHP();
    // A maximum of 0 counts as 0 percent, which avoids a division by zero.
    const int hp = maxHp == 0 ? 0 : ShareOf(target->data()->CurrentHP, kWholePercent, maxHp);
    std::size_t used = 0;
    for (const auto& entry : target->specialAttackList) {
        const std::optional<HpWindow> window = ParseHpWindow(entry.data);
        // An entry that can't be read uses up no mark, so the marks in use stay contiguous from
        // the front of the list.
        if (!window) continue;
        // True once the existing marks are used up. The new mark is appended, so the list again
        // has as many marks as are used, and the test holds for the next entry too.
        if (used++ == launchPoints.size()) {
            createLauchPoint(entry.data, window->highest);
            continue;
        }
        LaunchPoint& point = *launchPoints[used - 1];
        PlaceLaunchPoint(point, entry.data, window->highest);
        // For a window from 20 to 50, a unit at 60 percent has the attack still ahead, one at 50,
        // 35 or 20 shows the animation, and one at 15 has passed it. An entry that is already
        // active is switched off here whatever the HP.
        if (entry.isActive || hp < window->lowest) {
            point.disactiveLaunchPoint();
        } else if (window->highest < hp) {
            point.init();
        } else {
            point.showLaunchPointAnimation();
        }
    }
    // Surplus marks are hidden, not destroyed, and serve again when a later target has more
    // entries.
    for (; used < launchPoints.size(); ++used) launchPoints[used]->Owner().SetActive(false);
}

void BattleUI::createLauchPoint(const std::string& specialAttackData, int percent) {
    const auto point = engine::Spawn("GUI/BattleGround/LaunchPoint", &hpBarBorder->Owner())->Get<LaunchPoint>();
    point->init();
    PlaceLaunchPoint(*point, specialAttackData, percent);
    launchPoints.push_back(point);
}

void BattleUI::PlaceLaunchPoint(LaunchPoint& point, const std::string& specialAttackData, int percent) const {
    point.specialAttackData = specialAttackData;
    // The mark stands at the upper end of the window, as a share of the bar's width: 50 percent of
    // a bar 400 wide is x 200.
    const int x = ShareOf(engine::RoundToInt(hpBarBorder->Width()), percent, kWholePercent);
    point.Owner().SetLocalPosition({x, kLaunchPointHeight, 0});
    point.Owner().SetActive(true);
}

void BattleUI::setLaunchPointStatus(const std::string& specialAttackData, bool isActive) {
    for (const engine::Ref<LaunchPoint>& point : launchPoints) {
        // The entry's text is the key, so marks with equal text switch together.
        if (point->specialAttackData != specialAttackData) continue;
        isActive ? point->activeLaunchPoint() : point->disactiveLaunchPoint();
    }
}

BattleUI::Effects BattleUI::getActivedFigureEffects(const engine::Ref<Character>& character) {
    // Works on a copy of the list, so the character keeps its inactive effects.
    Effects active = character->figureEffects;
    std::erase_if(active, [](const auto& effect) { return !effect->Actived(); });
    return active;
}

engine::Ref<FigureEffectInfo> BattleUI::AppendIcon() {
    const auto icon = engine::Instantiate(figureEffectInfoPrefab, figureEffectInfoBar)->Get<FigureEffectInfo>();
    return figureEffectInfoList.emplace_back(icon);
}

void BattleUI::ShowIcon(std::size_t slot, const std::shared_ptr<FigureEffect>& effect) {
    // The slot may be at most one past the end. AppendIcon adds a single icon, so a larger index
    // would not match the icon's place in the list.
    FigureEffectInfo& icon = slot < figureEffectInfoList.size() ? *figureEffectInfoList[slot] : *AppendIcon();
    icon.Owner().SetActive(true);
    icon.setFigureEffect(effect);
    icon.PlaceAt(IconSlot(slot));
}

void BattleUI::updateFigureEffectInfos(const Effects& fes) {
    std::size_t used = 0;
    for (const auto& effect : fes) {
        // The slot number advances only for effects with an icon, so the others leave no gap.
        if (effect->effectIcon != 0) ShowIcon(used++, effect);
    }
    for (; figureEffectInfoList.size() > used; figureEffectInfoList.pop_back()) {
        figureEffectInfoList.back()->Owner().DestroyNow();
    }
}

void BattleUI::addFigureEffectInfoToTheBar(const std::shared_ptr<FigureEffect>& fe) {
    if (fe->effectIcon == 0) return;
    // Takes the first inactive icon, or the index just past the end, for which ShowIcon creates
    // one. The lookup by slot below therefore works only after ShowIcon.
    std::size_t slot = 0;
    while (slot < figureEffectInfoList.size() && figureEffectInfoList[slot]->Owner().IsActiveSelf()) ++slot;
    ShowIcon(slot, fe);
    figureEffectInfoList[slot]->appear();
}

void BattleUI::removeFigureEffectInfoFromTheBar(const std::string& effectId) {
    // Removes one icon per pass. When its fade is done the function calls itself for a further
    // icon of the same effect, and the pass that finds none closes the gaps. An unknown id
    // therefore just realigns the bar.
    const auto found =
        std::ranges::find_if(figureEffectInfoList, [&](const auto& icon) { return icon->Shows(effectId); });
    if (found == figureEffectInfoList.end()) return reTweenMoveFigureEffectInfos();

    // An icon that is destroyed or given another effect meanwhile loses its fade, and this call with it.
    const auto remove = [this, icon = *found, effectId] {
        // Erased by identity, not by index, because the list may have changed during the fade.
        std::erase(figureEffectInfoList, icon);
        icon->Owner().DestroyNow();
        removeFigureEffectInfoFromTheBar(effectId);
    };
    (*found)->disAppear({this, remove});
}

void BattleUI::reTweenMoveFigureEffectInfos() {
    for (std::size_t k = 0; k < figureEffectInfoList.size(); ++k) {
        FigureEffectInfo& icon = *figureEffectInfoList[k];
        const engine::Vec3 slot = IconSlot(k), place = icon.Owner().LocalPosition();
        if (!icon.Owner().IsActiveSelf()) {
            icon.PlaceAt(slot);
            continue;
        }
        // One that moves up a row comes in from that row's end.
        if (place.y != slot.y) icon.PlaceAt({kIconsPerRow * kIconPitch, slot.y, place.z});
        // An icon going from index 13 to 12 starts at x 806, one pitch beyond its target of 744,
        // and slides left.
        icon.tweenMoveTo(slot);
    }
}

void BattleUI::showCharacterValueInfo(const engine::Ref<Character>& character,
                                      const std::shared_ptr<FigureEffect>& figureEffect) {
    engine::Object& unit = character->Owner();
    const engine::Ref<engine::Object> object = engine::Instantiate(characterValueInfoPrefab, &unit);
    object->SetLayerRecursively(engine::Layer("Role"));
    object->SetLocalPosition(engine::kUp);
    // A unit with a negative x scale would mirror its child's text; a second negative scale
    // cancels that.
    object->SetLocalScale({unit.LocalScale().x < 0 ? -kLabelScale : kLabelScale, kLabelScale, kLabelScale});
    // Stays inactive until StartDueLabels reaches it in the queue.
    object->SetActive(false);

    const auto label = object->Get<CharacterValueInfo>();
    label->setCharacterValue(figureEffect);
    // The key joins side and index, such as "player0", so units with the same index on both sides
    // have separate queues.
    dic[fmt::format("{}{}", character->bIsControlSide ? "player" : "enemy", character->Index)].push_back(label);
}

void BattleUI::StartDueLabels() {
    const engine::FixedTime now = engine::Time().Fixed();
    for (auto& [unit, queue] : dic) {
        // Labels die with their unit, and the next wave's units take over the keys.
        std::erase_if(queue, [](const auto& label) { return !label; });
        // The wait is kept for each unit by itself. Three labels queued at once for one unit start
        // at least one interval apart, while another unit's label may start in the same call.
        if (queue.empty() || now - timeDic[unit] < interval) continue;
        queue.front()->Owner().SetActive(true);
        queue.front()->startMove();
        queue.pop_front();
        timeDic[unit] = now;
    }
}

void BattleUI::testCharacterValueInfo(int type) {
    enum { kShowSet = 0, kAdd = 1, kRemoveFromBar = 2, kRemoveFromButton = 5 };
    if (type == kShowSet) {
        // The count runs from 0 to 19, and a set of 0 clears the bar. The pointers are null until
        // generate fills them.
        Effects effects(RandomBelow(kMadeUpEffects));
        std::ranges::generate(effects, MakeUpEffect);
        updateFigureEffectInfos(effects);
    } else if (type == kAdd) {
        const auto effect = MakeUpEffect();
        addFigureEffectInfoToTheBar(effect);
        charaButtons.at(0)->addFigureEffectInfo(effect);
    } else if (type == kRemoveFromBar) {
        // The made-up effect only lends its random id, which may match no icon on the bar.
        removeFigureEffectInfoFromTheBar(MakeUpEffect()->effectID);
    } else if (type == kRemoveFromButton) {
        charaButtons.at(0)->removeFigureEffectInfo(MakeUpEffect()->effectID);
    }
}

}  // namespace torvi
