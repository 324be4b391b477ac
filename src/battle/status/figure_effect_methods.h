#pragma once

namespace torvi {

class Combatant;
class FigureEffect;

/// Finds the handler of a kind of status effect by the kind that its tag names.
class BaseMethod {
public:
    /// Runs the handler of the effect's kind on one target. A kind without a handler is logged and does nothing.
    static void DoAction(FigureEffect& effect, Combatant& owner, Combatant& target);
};

/// What each kind of status effect does.
class FigureEffectMethods : public BaseMethod {};

}  // namespace torvi
