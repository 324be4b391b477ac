#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/status/figure_effect.h"
#include "engine/core/ref.h"

namespace torvi {

/// Builds status effects from the table and finds their targets. It holds no state.
class FigureEffectManager {
public:
    static FigureEffectManager& Instance();

    void init() {}
    /// A new effect. Null for "0" and for any text that is not the id of a row; a malformed row is logged as well.
    std::shared_ptr<FigureEffect> getFigureEffect(std::string_view id) const;
    /// In team order, with the dead.
    std::vector<engine::Ref<Combatant>> getTargets(Combatant& owner, EffectTarget rule) const;
};

}  // namespace torvi
