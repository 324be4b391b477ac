#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "world/road_path.h"

namespace torvi {

/// Plans the avatar's walks on the district's road network, and holds the gate that the server's consent opens.
class PlayerRole : public engine::Component {
public:
    using Objects = RoadPath::Objects;

    static void Describe(engine::Schema<PlayerRole>& schema);

    /// The waypoints from the candidate nearest to `CurrPoint` to the one nearest to `TargetPoint`, and the route in
    /// `pathIndexList`; none when the walk cannot be planned.
    std::optional<Objects> FindNode(engine::Vec3 CurrPoint, engine::Vec3 TargetPoint);
    /// The road marker or node nearest to the point; on equal distances the earlier one.
    engine::Ref<engine::Object> FindPoint(engine::Vec3 ClickPoint) const;
    Objects PlayerMove(const std::vector<int>& path, const engine::Ref<engine::Object>& current,
                       const engine::Ref<engine::Object>& anim);

    engine::Ref<engine::Object> ResetPos(engine::Vec3 point);
    static bool CompareXY(int x, int y, int c) { return c == x || c == y; }
    static void SetList(Objects& list_x, Objects& list_y, int current, int count, const engine::Object& parent,
                        const engine::Ref<engine::Object>& x, const engine::Ref<engine::Object>& y);

    /// Asks the server for the walk along `pathIndexList`, as the avatar's present stay; the avatar goes when it
    /// agrees.
    void SendWalk() const;

    void SetIsCanMove(bool value) { isCanMove = value; }
    bool IsCanMove() const { return isCanMove; }

    engine::Ref<engine::Object> m_path;
    engine::Ref<engine::Object> m_pathRoad;
    engine::Ref<engine::Object> m_nodeRoad;
    std::vector<std::vector<std::optional<Objects>>> allPath;
    bool isCanMove = false;
    std::vector<std::string> pathIndexList;

private:
    void OnFirstFrame() override;
    void FindHolders();
    engine::Ref<RoadPath> Road() const;
    /// The road whose marker this is, or null for a node.
    engine::Ref<engine::Object> MarkerRoad(const engine::Object& candidate) const;
    engine::Ref<engine::Object> NodeAt(int index) const;
    void Append(Objects& result, engine::Ref<engine::Object>& c, const Objects* step) const;
};

/// The avatar: placed where the stay says it stands, and walked along the planned waypoints while the gate is open.
class Role : public engine::Component {
public:
    static void Describe(engine::Schema<Role>& schema);

    void StartFind(engine::Vec3 start, engine::Vec3 end);
    void SetRoleNative(int pointId);
    void LookAt(engine::Vec3 target);

    std::optional<PlayerRole::Objects> m_list;
    engine::Ref<engine::Object> current;
    engine::Ref<PlayerRole> m_playerRole;
    float speed = 2;
    float startSpeed = 0;
    float distance = 0;
    int currentWayPoint = 0;
    float turnSpeed = 5000;
    float nextWayPointDistance = 0.05f;
    float deceleration = 0.1f;
    engine::Ref<PlayerRole> playRole;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace torvi
