#pragma once

namespace torvi {

class Combatant;
class FigureEffect;

/// What each kind of status effect does.
class FigureEffectMethods {
public:
    /// Runs the handler of the effect's kind on one target. A kind without a handler is logged and does nothing.
    static void DoAction(FigureEffect& effect, Combatant& owner, Combatant& target);
};

}  // namespace torvi
