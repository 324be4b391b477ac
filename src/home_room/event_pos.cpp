/*
 * Keeps the reservations of one spot in the room and the label that shows its id. Roles are added
 * when they are sent to the spot and removed when they are sent elsewhere, and the room asks for
 * occupation before it lets anyone in or out by the stairs. The label's place and scale are read
 * once on the first frame, and OnFrame turns and scales it from those values.
 */
#include "home_room/event_pos.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "home_room/hako_role.h"

namespace torvi {

void EventPos::Describe(engine::Schema<EventPos>& schema) {
    schema.Required("eventPosId", &EventPos::eventPosId)
        .Optional("mask", &EventPos::mask)
        .Optional("posType", &EventPos::posType)
        .Optional("posIdText", &EventPos::posIdText);
}

void EventPos::SetEventPosId(std::string id) {
    eventPosId = std::move(id);
    if (posIdText) posIdText->SetText(eventPosId);
}

void EventPos::addHakoRole(HakoRole& role) {
    const bool known = std::count(currentRoles.begin(), currentRoles.end(), &role) > 0;
    if (!known) currentRoles.emplace_back(&role);
    engine::LogInfo("地点[{}]{}角色<{}>", eventPosId, known ? "已经存在" : "增加", role.roleId);
}

void EventPos::removeHakoRole(const HakoRole& role) {
    // The id decides, so another object with the same role id loses its place too. References that
    // have gone empty are swept out on the way.
    std::erase_if(currentRoles, [&](const engine::Ref<HakoRole>& holder) {
        if (holder && holder->roleId != role.roleId) return false;
        if (holder) engine::LogInfo("地点[{}]移除角色<{}>", eventPosId, role.roleId);
        return true;
    });
}

bool EventPos::hasHakoRoleOccupied() const {
    return std::ranges::any_of(currentRoles,
                               [](const engine::Ref<HakoRole>& holder) { return static_cast<bool>(holder); });
}

void EventPos::OnFirstFrame() {
    if (!posIdText) return;
    posIdText->SetText(eventPosId);
    originalTxtPos = posIdText->Owner().Position();
    unitScale_ = posIdText->Owner().LocalScale();
}

void EventPos::OnFrame() {
    // Growing with the distance, the label keeps its size on screen.
    constexpr float kDistanceOfUnitSize = 5;
    const engine::Ref<engine::Camera> camera = posIdText ? engine::Camera::Main() : nullptr;
    if (!camera) return;
    const engine::Vec3 sight = originalTxtPos - camera->Owner().Position();
    posIdText->Owner().SetRotation(engine::LookRotation(sight));
    // At 10 units from the camera the factor is 10 / 5 = 2, at 2.5 units it is 0.5.
    posIdText->Owner().SetLocalScale(unitScale_ * (glm::length(sight) / kDistanceOfUnitSize));
}

}  // namespace torvi
