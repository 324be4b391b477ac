#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct AnimationEvent;
}

namespace torvi {

/// Something that happens at a point of one of a fighter's moves.
struct CharacterAnimEvent {
    /// What its name stands for. Any other name is `None`, and does nothing.
    enum class Kind {
        None,
        GoAhead,
        BackAway,
        CharaTransparent,
        CharaOpaque,
        NextState,
        WeaponTrial,
        PlayAudio,
        EffectInGameObj,
        EffectInScene,
        ToGround,
        VelocityLineStart,
        VelocityLineEnd,
    };

    static constexpr double kNever = -1;

    /// Reads a model's JSON array of events. A time that is left out is 0, not `kNever`.
    static std::vector<CharacterAnimEvent> ParseAll(std::string_view json);

    Kind GetKind() const;
    /// Whether it starts a battle effect, at the attacker or at the defender.
    bool IsBattleEffect() const { return GetKind() == Kind::EffectInGameObj || GetKind() == Kind::EffectInScene; }
    /// By containment, so an event of "Attack12" also belongs to "Attack1".
    bool BelongsTo(std::string_view stateId) const { return AnimationId.find(stateId) != std::string::npos; }
    /// The clip events that would do the same.
    std::vector<engine::AnimationEvent> getAnimationEvent() const;

    std::string AnimationId;
    std::string EventName;
    /// In the state's normalised time.
    double StartTime = 0;
    double EndTime = 0;
    std::string EventParameter;
    std::string MotionName;
};

}  // namespace torvi
