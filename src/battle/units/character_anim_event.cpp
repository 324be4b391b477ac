/*
 * Turns a JSON array into event records, sorts each record into a kind by its event name, and
 * translates it into engine clip events. The kind is not stored but looked up from the name at
 * each call, so a changed `EventName` takes effect at once.
 */
#include "battle/units/character_anim_event.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/json.h"

namespace torvi {

std::vector<CharacterAnimEvent> CharacterAnimEvent::ParseAll(std::string_view json) {
    std::vector<CharacterAnimEvent> events;
    for (const engine::Json& entry : engine::Json::Parse(json)) {
        // A key with an explicit null reads like a missing one: as empty text.
        const auto text = [&entry](std::string_view key) {
            return entry.Has(key) && !entry[key].IsNull() ? entry[key].Text() : "";
        };
        const auto time = [&entry](std::string_view key) { return entry.Has(key) ? entry[key].AsDouble() : 0; };
        // The values are matched by position, so their order must stay that of the fields in the
        // struct.
        events.push_back({text("AnimationId"), text("EventName"), time("StartTime"), time("EndTime"),
                          text("EventParameter"), text("MotionName")});
    }
    return events;
}

CharacterAnimEvent::Kind CharacterAnimEvent::GetKind() const {
    using enum Kind;
    static constexpr std::pair<std::string_view, Kind> kKinds[] = {
        {"GoAhead", GoAhead},
        {"BackAway", BackAway},
        {"CharaTransparent", CharaTransparent},
        {"CharaOpaque", CharaOpaque},
        {"NextState", NextState},
        {"WeaponTrial", WeaponTrial},
        {"PlayAudio", PlayAudio},
        {"EffectInGameObj", EffectInGameObj},
        {"EffectInScene", EffectInScene},
        {"ToGround", ToGround},
        {"VelocityLineStart", VelocityLineStart},
        {"VelocityLineEnd", VelocityLineEnd},
    };
    // The match is exact and case-sensitive: "goAhead" gives `None`.
    for (const auto& [name, kind] : kKinds) {
        if (name == EventName) return kind;
    }
    return None;
}

std::vector<engine::AnimationEvent> CharacterAnimEvent::getAnimationEvent() const {
    const auto start = static_cast<float>(StartTime), end = static_cast<float>(EndTime);
    // An effect event without a parameter names no effect to start, so it yields no clip event.
    if (IsBattleEffect() && EventParameter.empty()) return {};
    switch (GetKind()) {
        case Kind::GoAhead:
        case Kind::BackAway:
            // A span becomes two events: times 0.2 and 0.5 give `startMoveEvt` at 0.2 and
            // `endMoveEvt` at 0.5.
            return {{start, "startMoveEvt", EventParameter, 1}, {end, "endMoveEvt", EventParameter, 0}};
        case Kind::NextState: return {{start, "startNextState"}};
        // Both ends call the same function, so the last number, 1 or 0, tells start from end.
        case Kind::WeaponTrial: return {{start, "OnTrialEvent", "", 1}, {end, "OnTrialEvent", "", 0}};
        case Kind::PlayAudio: return {{start, "OnAttackAudioClipEvent", EventParameter}};
        case Kind::EffectInGameObj: return {{start, "receivePlayerEffectEvt", EventParameter}};
        case Kind::EffectInScene: return {{start, "receiveEnemyEffectEvt", EventParameter}};
        default: return {};
    }
}

}  // namespace torvi
