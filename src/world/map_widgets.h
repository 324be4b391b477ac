#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace torvi {

/// A saved position.
struct MapInfo {
    void SaveInfo(engine::Vec3 pos) { currentPos = pos; }
    engine::Vec3 GetPos() const { return currentPos; }

    engine::Vec3 currentPos{0};
};

/// What a map scene's objects and events keep for one another: the objects that want an information panel, task
/// positions and a target object.
class MapPlayerInfo : public engine::Component {
public:
    /// In the order in which they were added; false until the panel is made.
    using Panels = std::vector<std::pair<engine::Ref<engine::Object>, bool>>;

    static void Describe(engine::Schema<MapPlayerInfo>& schema);
    /// The one that woke last.
    static engine::Ref<MapPlayerInfo> Instance();

    void SaveTaskPos(engine::Vec3 pos);
    void DeleteTaskPos(engine::Vec3 pos);
    const std::vector<engine::Vec3>& TaskPositions() const { return m_taskPos; }
    void ShowPanel(engine::Object& go);
    void HidenPanel(engine::Object& go);
    Panels& GetDic() { return m_dic; }
    void ClearDic() { m_dic.clear(); }
    void SetTargetObj(engine::Ref<engine::Object> go) { targetGame = std::move(go); }
    void setPos() { _reset = true; }

    std::vector<engine::Vec3> m_taskPos;
    Panels m_dic;
    bool _reset = false;
    MapInfo _mapInfo;
    engine::Ref<engine::Object> targetGame;
    float map_width = 0, map_height = 0;

private:
    void OnCreate() override;
};

/// Keeps a panel over each object that `MapPlayerInfo` names.
class MessagePanel : public engine::Component {
public:
    static void Describe(engine::Schema<MessagePanel>& schema);

    std::vector<std::pair<engine::Ref<engine::Object>, engine::Ref<engine::Object>>> m_panel;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Object> MessageBox;
    std::vector<engine::Ref<engine::Object>> _list;

private:
    void OnPhysicsStep() override;
    engine::Ref<engine::Object> PanelOf(const engine::Object& object) const;
};

}  // namespace torvi
