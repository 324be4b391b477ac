/*
 * Keeps message panels placed over objects of the scene. MapPlayerInfo holds the tracked objects,
 * each with a flag telling whether its panel has been made, and MessagePanel reads that list
 * through MapPlayerInfo::Instance on each physics step. It clones a panel for a new object and
 * moves the existing ones, carrying positions from the city camera to the screen camera.
 */
#include "world/map_widgets.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "world/screen_camera.h"

namespace torvi {
namespace {

struct LastMapPlayerInfo {
    engine::Ref<MapPlayerInfo> info;
};

// Matches by address, so two objects with the same name are separate entries.
auto FindEntry(MapPlayerInfo::Panels& panels, const engine::Object& object) {
    return std::ranges::find_if(panels, [&object](const auto& entry) { return entry.first.Get() == &object; });
}

}  // namespace

void MapPlayerInfo::Describe(engine::Schema<MapPlayerInfo>& schema) {
    schema.Optional("map_width", &MapPlayerInfo::map_width).Optional("map_height", &MapPlayerInfo::map_height);
}

engine::Ref<MapPlayerInfo> MapPlayerInfo::Instance() {
    return engine::Shared<LastMapPlayerInfo>().info;
}

void MapPlayerInfo::OnCreate() {
    // The newest instance replaces the earlier one and starts with empty lists.
    engine::Shared<LastMapPlayerInfo>().info = engine::Ref<MapPlayerInfo>(this);
    m_dic.clear();
    _mapInfo = {};
    m_taskPos.clear();
    if (!engine::FindObject("Info")) Owner().KeepAcrossScenes();
}

void MapPlayerInfo::SaveTaskPos(engine::Vec3 pos) {
    // A position is stored once at most, so DeleteTaskPos needs to erase a single entry.
    if (std::ranges::find(m_taskPos, pos) == m_taskPos.end()) m_taskPos.push_back(pos);
}

void MapPlayerInfo::DeleteTaskPos(engine::Vec3 pos) {
    if (const auto found = std::ranges::find(m_taskPos, pos); found != m_taskPos.end()) m_taskPos.erase(found);
}

void MapPlayerInfo::ShowPanel(engine::Object& go) {
    // False means no panel yet. Adding an object again leaves its flag as it is.
    if (FindEntry(m_dic, go) == m_dic.end()) m_dic.emplace_back(&go, false);
}

void MapPlayerInfo::HidenPanel(engine::Object& go) {
    if (const auto found = FindEntry(m_dic, go); found != m_dic.end()) m_dic.erase(found);
}

void MessagePanel::Describe(engine::Schema<MessagePanel>& schema) {
    schema.Required("MessageBox", &MessagePanel::MessageBox);
}

engine::Ref<engine::Object> MessagePanel::PanelOf(const engine::Object& object) const {
    const auto found =
        std::ranges::find_if(m_panel, [&object](const auto& entry) { return entry.first.Get() == &object; });
    return found == m_panel.end() ? nullptr : found->second;
}

void MessagePanel::OnPhysicsStep() {
    // The lookup is repeated on each step until the camera is found.
    if (!_camera) {
        if (const auto camera = engine::FindObject("m_CityCamera")) _camera = camera->Get<engine::Camera>();
    }
    const auto info = MapPlayerInfo::Instance();
    if (!info || info->GetDic().empty()) return;
    MapPlayerInfo::Panels& panels = info->GetDic();
    // Entries whose object is gone must leave before the loop below dereferences them.
    std::erase_if(panels, [](const auto& entry) { return !entry.first; });
    // Objects in _list already have a panel. Marking them as made, or adding them again after
    // MapPlayerInfo was reset, keeps a second panel from being cloned.
    for (const auto& object : _list) {
        if (!object) continue;
        const auto found = FindEntry(panels, *object);
        if (found == panels.end()) {
            panels.emplace_back(object, true);
        } else {
            found->second = true;
        }
    }
    const auto main = ScreenCamera();
    if (!_camera || !main) return;
    for (auto& [object, made] : panels) {
        engine::LogInfo("({}, {}, {})", object->Position().x, object->Position().y, object->Position().z);
        const engine::Vec3 screen = _camera->WorldToScreen(object->Position());
        // Screen pixels are the link between the two cameras; the depth is dropped.
        const engine::Vec3 point = main->ScreenToWorld({screen.x, screen.y, 0});
        const auto panel = PanelOf(*object);
        if (made) {
            engine::LogInfo("{} {}", _camera->Owner().Name(), main->Owner().Name());
            if (!panel) {
                engine::LogInfo("m_panel字典当中没有__  {}", object->Name());
                continue;
            }
            // Detached while it is placed and kept on screen, then attached again.
            panel->SetParent(nullptr);
            panel->SetPosition(point);
            KeepOnScreen(*panel, *main, engine::Vec2(screen));
            panel->SetParent(&Owner());
            continue;
        }
        if (panel) break;
        if (!MessageBox) continue;
        const engine::Ref<engine::Object> made_ = &Owner().AppendChild(MessageBox->Clone());
        made_->SetActive(true);
        made_->SetPosition(point);
        made_->SetLocalScale(engine::Vec3(1));
        // The flag is still false here; the next step's pass over _list sets it, and from then on
        // the panel follows its object.
        m_panel.emplace_back(object, made_);
        if (std::ranges::find(_list, object) == _list.end()) _list.push_back(object);
    }
}

}  // namespace torvi
