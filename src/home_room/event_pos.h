#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace engine {
class Label;
}

namespace torvi {

class HakoRole;

/// The last four are the special positions, in the order in which the room lists them: where a leaving role goes
/// first, where a newcomer goes first, the lookout, and the entrance.
enum class POS_TYPE { POS_EVENT = -1, POS_UPSTAIR, POS_DOWNSTAIR, POS_OVERLOOKING, POS_SUBSTITUTION };
/// The navigation graph on which the way to a position is sought.
enum class POS_MASK { LAYER_1, LAYER_2 };

constexpr std::array<engine::EnumName<POS_TYPE>, 5> EnumNames(POS_TYPE) {
    return {{{"POS_EVENT", POS_TYPE::POS_EVENT},
             {"POS_UPSTAIR", POS_TYPE::POS_UPSTAIR},
             {"POS_DOWNSTAIR", POS_TYPE::POS_DOWNSTAIR},
             {"POS_OVERLOOKING", POS_TYPE::POS_OVERLOOKING},
             {"POS_SUBSTITUTION", POS_TYPE::POS_SUBSTITUTION}}};
}

constexpr std::array<engine::EnumName<POS_MASK>, 2> EnumNames(POS_MASK) {
    return {{{"LAYER_1", POS_MASK::LAYER_1}, {"LAYER_2", POS_MASK::LAYER_2}}};
}

/// A marked spot of the room, with the way that a role faces there.
class EventPos : public engine::Component {
public:
    static void Describe(engine::Schema<EventPos>& schema);

    const std::string& EventPosId() const { return eventPosId; }
    /// Also shows it.
    void SetEventPosId(std::string id);

    void addHakoRole(HakoRole& role);
    /// Drops every reservation that carries the role's id.
    void removeHakoRole(const HakoRole& role);
    bool hasHakoRoleOccupied() const;

    POS_MASK mask = POS_MASK::LAYER_1;
    POS_TYPE posType = POS_TYPE::POS_EVENT;
    /// Who has reserved it: from being sent here until being sent elsewhere.
    std::vector<engine::Ref<HakoRole>> currentRoles;
    /// Shows the id. Its scale in the scene is that of a character size of 1.
    engine::Ref<engine::Label> posIdText;
    /// A role is here and has not set off yet.
    bool hasRoleWaiting = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    std::string eventPosId;
    engine::Vec3 originalTxtPos{0};
    engine::Vec3 unitScale_{1};
};

}  // namespace torvi
