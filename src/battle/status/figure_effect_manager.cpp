/*
 * Creates status effects from table rows and turns a target rule into a list of units. Rules are
 * read from the owner's side, so "own" and "opposing" swap when the owner is on the other team.
 * The lists are built anew at the time of the call, and the random rules draw from
 * BattleCalculator's shared generator.
 */
#include "battle/status/figure_effect_manager.h"

#include "battle/rules/battle_calculator.h"
#include "battle/rules/combatant.h"
#include "data/tables/battle_tables.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

using Side = Combatant::Side;

// Empty places in a team are left out here, so a random pick cannot land on one. The sides follow
// in the order given.
Combatant::Units UnitsOf(const Combatant& owner, std::initializer_list<Side> sides) {
    Combatant::Units units;
    for (const Side side : sides) {
        for (const engine::Ref<Combatant>& unit : owner.Team(side)) {
            if (unit) units.push_back(unit);
        }
    }
    return units;
}

// An empty list returns before the draw, so it takes no number from the generator.
Combatant::Units OneOf(const Combatant::Units& units) {
    if (units.empty()) return {};
    return {units.at(BattleCalculator::RandomInstance().Next(0, static_cast<int>(units.size())))};
}

}  // namespace

FigureEffectManager& FigureEffectManager::Instance() {
    return engine::Shared<FigureEffectManager>();
}

std::shared_ptr<FigureEffect> FigureEffectManager::getFigureEffect(std::string_view id) const {
    const auto key = engine::TryParseInt(id);
    const auto row = key && id != "0" ? ExtraeffectMgr::GetInfoById(*key) : nullptr;
    std::shared_ptr<FigureEffect> effect;
    // If the constructor raises an error, the assignment does not happen and `effect` stays null.
    if (row) engine::Guard(fmt::format("status effect {}", id), [&] { effect = std::make_shared<FigureEffect>(*row); });
    return effect;
}

Combatant::Units FigureEffectManager::getTargets(Combatant& owner, EffectTarget rule) const {
    switch (rule) {
        case EffectTarget::OneSelf: return {&owner};
        case EffectTarget::SelectTarget:
            // Without a selected target the list is empty rather than holding a null entry.
            if (const engine::Ref<Combatant> target = owner.SelectedTarget()) return {target};
            return {};
        case EffectTarget::MySideRandomOne: return OneOf(UnitsOf(owner, {Side::Own}));
        case EffectTarget::MySideAll: return UnitsOf(owner, {Side::Own});
        case EffectTarget::OpponentRandomOne: return OneOf(UnitsOf(owner, {Side::Opposing}));
        case EffectTarget::OpponentAll: return UnitsOf(owner, {Side::Opposing});
        case EffectTarget::All: return UnitsOf(owner, {Side::Own, Side::Opposing});
    }
    return {};
}

}  // namespace torvi
