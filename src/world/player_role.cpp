/*
 * Plans walks over a road network and moves an avatar along them. `Role::StartFind` hands two
 * positions to `PlayerRole::FindNode`, which snaps them to the nearest candidates, lets `RoadPath`
 * find the way, stores the route for the server in `pathIndexList` and has `PlayerMove` turn the
 * way into waypoints. Planning closes the `isCanMove` gate, and `Role::OnFrame` moves nothing
 * until it is opened again; `SendWalk` sends the stored route. Node numbers count from 1, while
 * path entries and child indices count from 0, hence the many subtractions of one.
 */
#include "world/player_role.h"

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/text.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "world/map_site_info.h"

namespace torvi {
namespace {

/// What the waypoint search speaks of in the log.
std::string Named(const engine::Ref<engine::Object>& object) {
    return object ? object->Name() : std::string("None");
}

std::string ParentName(const engine::Object& object) {
    const auto parent = object.Parent();
    return parent ? parent->Name() : std::string("None");
}

// Splits at the dashes and keeps the parts that parse as numbers: "0-3-5" gives 0, 3 and 5. Parts
// that do not parse are dropped without a word, so the result may be shorter than the text
// suggests.
std::vector<int> ReadPath(std::string_view text) {
    std::vector<int> path;
    std::size_t start = 0;
    // `start` may equal the size, after a closing dash or for an empty text; `substr` allows that
    // and yields an empty part.
    while (start <= text.size()) {
        const std::size_t dash = text.find('-', start);
        if (const auto index = engine::TryParseInt(text.substr(start, dash - start))) path.push_back(*index);
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return path;
}

}  // namespace

void PlayerRole::Describe(engine::Schema<PlayerRole>& schema) {
    schema.Optional("m_pathRoad", &PlayerRole::m_pathRoad).Optional("m_nodeRoad", &PlayerRole::m_nodeRoad);
}

void PlayerRole::OnFirstFrame() {
    FindHolders();
}

// Runs again before each plan and reset, so a road that appears after the first frame is still
// found. References that are already set are kept, including holders assigned through the schema.
void PlayerRole::FindHolders() {
    if (!m_path) {
        const auto road = engine::FindComponent<RoadPath>();
        if (road) m_path = &road->Owner();
    }
    // The order of the children matters: the first holds the roads, the second the nodes.
    if (!m_path || m_path->ChildCount() < 2) return;
    if (!m_pathRoad) m_pathRoad = m_path->Child(0);
    if (!m_nodeRoad) m_nodeRoad = m_path->Child(1);
}

engine::Ref<RoadPath> PlayerRole::Road() const {
    return m_path ? m_path->Get<RoadPath>() : nullptr;
}

// Takes an index from 0. One that is out of range gives null, which the callers test for, so a bad
// path entry is passed over.
engine::Ref<engine::Object> PlayerRole::NodeAt(int index) const {
    if (!m_nodeRoad || index < 0 || index >= m_nodeRoad->ChildCount()) return nullptr;
    return m_nodeRoad->Child(index);
}

// Tells a marker by its place in the tree: its grandparent must bear the name of `m_pathRoad`.
// Names are compared, not objects, so renaming a holder changes what counts as a marker.
engine::Ref<engine::Object> PlayerRole::MarkerRoad(const engine::Object& candidate) const {
    const auto road = candidate.Parent();
    if (!road || !m_pathRoad) return nullptr;
    const auto holder = road->Parent();
    return holder && holder->Name() == m_pathRoad->Name() ? road : nullptr;
}

engine::Ref<engine::Object> PlayerRole::FindPoint(engine::Vec3 ClickPoint) const {
    const auto road = Road();
    if (!road) return nullptr;
    engine::Ref<engine::Object> nearest;
    float best = 0;
    for (const auto& candidate : road->m_list) {
        if (!candidate) continue;
        // Positions relative to their holders, which the districts keep at the origin, unturned and unscaled.
        const float distance = glm::distance(candidate->LocalPosition(), ClickPoint);
        // The first candidate is taken at whatever distance, so the starting value of `best` is
        // never compared.
        if (!nearest || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

std::optional<PlayerRole::Objects> PlayerRole::FindNode(engine::Vec3 CurrPoint, engine::Vec3 TargetPoint) {
    FindHolders();
    const auto road = Road();
    const auto start = FindPoint(CurrPoint);
    const auto target = FindPoint(TargetPoint);
    engine::LogInfo("playerPos->{},point->{}", Named(start), Named(target));
    if (!road || !target || !target->Parent()) {
        engine::LogInfo("无效的路径点");
        return std::nullopt;
    }
    if (!start || !start->Parent()) {
        engine::LogInfo("无法获取角色位置");
        return std::nullopt;
    }
    const auto source = NodeNumber(*start);
    const auto goal = NodeNumber(*target);
    if (!source || !goal) {
        engine::LogWarning("the walk from {} to {} names no node of the road network", start->Path(), target->Path());
        return std::nullopt;
    }

    road->Clear();
    engine::LogInfo("({}){}___________({}){}", ParentName(*start), start->Name(), ParentName(*target), target->Name());
    std::vector<std::string> texts(static_cast<std::size_t>(road->m_nodeCount));
    std::vector<float> lengths(texts.size());
    // The goal's range is checked here because it indexes `lengths` and `texts` below; goal 1
    // reads entry 0.
    if (!road->FindWay(*source, texts, lengths) || *goal < 1 || *goal > road->m_nodeCount) {
        engine::LogWarning("the walk to {} names no node of the road network", target->Path());
        return std::nullopt;
    }
    // No road leads there: the avatar cannot go, so nothing is asked of the server.
    const bool unreachable = lengths[*goal - 1] >= static_cast<float>(RoadPath::INFINITE);
    const std::vector<int> path = unreachable ? std::vector<int>{*source - 1} : ReadPath(texts[*goal - 1]);

    allPath = road->allPath;
    pathIndexList.clear();
    // Closed before the new waypoints are handed over, so the avatar cannot set off on them under
    // the consent given for an earlier walk.
    isCanMove = false;
    for (const int index : path) {
        const auto node = NodeAt(index);
        if (const auto point = node ? node->Get<MapSiteInfo>() : nullptr) {
            pathIndexList.push_back(std::to_string(point->siteId));
        }
    }
    // The first site gathered is left out of the route: a path 0-3-5 over the sites 11, 14 and 16
    // sends 14 and 16. Nodes without a `MapSiteInfo` have added nothing.
    if (!pathIndexList.empty()) pathIndexList.erase(pathIndexList.begin());
    // An empty list rather than none: the walk was planned, but has no waypoints.
    if (unreachable) return Objects{};
    return PlayerMove(path, start, target);
}

// `c` is where the waypoints have led so far. It moves to the last object added, because the next
// leg is chosen from there; a missing or empty step leaves both it and the list alone.
void PlayerRole::Append(Objects& result, engine::Ref<engine::Object>& c, const Objects* step) const {
    if (!step || step->empty()) return;
    result.insert(result.end(), step->begin(), step->end());
    c = step->back();
}

// Joins the legs in order: from `current` to the path's first needed node, from node to node, and
// at last from the node reached to `anim`, if that is a marker on a road.
PlayerRole::Objects PlayerRole::PlayerMove(const std::vector<int>& path, const engine::Ref<engine::Object>& current,
                                           const engine::Ref<engine::Object>& anim) {
    Objects result;
    const auto road = Road();
    if (!road || path.empty()) return result;
    engine::Ref<engine::Object> c = current;
    // Dereferences the marker's road, so call it only after `MarkerRoad` has returned non-null for
    // the same object.
    const auto endsOf = [&](const engine::Object& marker) { return road->RoadEnds(*MarkerRoad(marker)); };

    std::size_t first = 0;
    if (c && MarkerRoad(*c) && path.size() > 1) {
        if (const auto ends = endsOf(*c)) {
            const auto among = [&](int index) { return index == path[0] || index == path[1]; };
            // When the start lies on the road between the first two nodes, going to the first
            // would mean walking back. With ends 3 and 4 and the path {2, 3, 5}, both ends less
            // one are among 2 and 3, so the walk heads straight for node 3.
            if (among(ends->first - 1) && among(ends->second - 1)) first = 1;
        }
    }
    for (std::size_t i = first; i < path.size(); ++i) {
        const auto node = NodeAt(path[i]);
        if (!node) continue;
        if (c && MarkerRoad(*c)) {
            const auto ends = endsOf(*c);
            if (!ends) continue;
            const auto [a, b] = *ends;
            // From a marker, the leg runs toward whichever end is the wanted node and is asked for
            // as coming from the other end. With ends 3 and 4 and path entry 3, that is
            // `GetXYPath(2, 3)`.
            if (NodeAt(a - 1) == node) {
                Append(result, c, road->GetXYPath(b - 1, a - 1));
            } else if (NodeAt(b - 1) == node) {
                Append(result, c, road->GetXYPath(a - 1, b - 1));
            }
        } else if (c != node) {
            if (const auto from = c ? NodeNumber(*c) : std::nullopt)
                Append(result, c, road->GetXYPath(*from - 1, path[i]));
        }
    }
    // If the avatar already stands on the only node, the loop adds nothing. The node is put in
    // here, and the last leg can start from it.
    if (path.size() == 1) {
        c = NodeAt(path[0]);
        if (c) result.push_back(c);
    }
    if (anim && c != anim && MarkerRoad(*anim)) {
        if (const auto ends = endsOf(*anim)) {
            const auto [a, b] = *ends;
            // If `c` is not end `a`, it is taken to be at end `b`.
            Append(result, c, NodeAt(a - 1) == c ? road->GetXYPath(a - 1, b - 1) : road->GetXYPath(b - 1, a - 1));
        }
    }
    for (std::size_t i = 0; i < result.size(); ++i) {
        engine::LogInfo("{} ::::::::::::::::::::: {}->PARENT:{}", i, Named(result[i]), ParentName(*result[i]));
    }
    return result;
}

engine::Ref<engine::Object> PlayerRole::ResetPos(engine::Vec3 point) {
    FindHolders();
    if (const auto road = Road()) road->Clear();
    return FindPoint(point);
}

// Splits the children around `current`. With `current` 1 and `count` 4, `list_x` gains `x`, child
// 0 and child 1, and `list_y` gains `y`, child 3 and child 2. If `count` is not above `current`,
// both lists stay as they are.
void PlayerRole::SetList(Objects& list_x, Objects& list_y, int current, int count, const engine::Object& parent,
                         const engine::Ref<engine::Object>& x, const engine::Ref<engine::Object>& y) {
    if (count <= current) return;
    list_x.push_back(x);
    for (int i = 0; i <= current && i < parent.ChildCount(); ++i) list_x.push_back(parent.Child(i));
    list_y.push_back(y);
    for (int i = count - 1; i > current; --i) {
        if (i < parent.ChildCount()) list_y.push_back(parent.Child(i));
    }
}

void Role::Describe(engine::Schema<Role>& schema) {
    schema.Optional("speed", &Role::speed)
        .Optional("turnSpeed", &Role::turnSpeed)
        .Optional("nextWayPointDistance", &Role::nextWayPointDistance);
}

void Role::OnCreate() {
    m_playerRole = engine::FindComponent<PlayerRole>();
}

void Role::OnFirstFrame() {
    playRole = engine::FindComponent<PlayerRole>();
    const auto& stay = RoleMsgController::Instance().playerStateInfo;
    if (!stay) {
        engine::LogWarning("the district started without a stay; the avatar keeps its place");
        return;
    }
    if (const auto point = engine::TryParseInt(stay->Native)) {
        SetRoleNative(*point);
    } else {
        engine::LogWarning("the stay stands on the point \"{}\", which is no number", stay->Native);
    }
}

// Goes through the second child of the planner's own object and takes the first site with this id.
// An unknown id leaves the avatar where it is.
void Role::SetRoleNative(int pointId) {
    if (!playRole || playRole->Owner().ChildCount() < 2) return;
    for (const auto& point : playRole->Owner().Child(1)->Children()) {
        const auto site = point->Get<MapSiteInfo>();
        if (site && site->siteId == pointId) {
            Owner().SetPosition(point->Position());
            return;
        }
    }
}

void Role::StartFind(engine::Vec3 start, engine::Vec3 end) {
    if (!m_playerRole) m_playerRole = engine::FindComponent<PlayerRole>();
    m_list = m_playerRole ? m_playerRole->FindNode(start, end) : std::nullopt;
    // The index belongs to the list just replaced, so the two must change together.
    currentWayPoint = 0;
}

void Role::OnFrame() {
    if (!m_list || !playRole || !playRole->isCanMove) return;
    if (currentWayPoint >= static_cast<int>(m_list->size())) {
        // Back to rest, so that the next walk gathers speed from zero.
        startSpeed = 0;
        return;
    }
    current = (*m_list)[static_cast<std::size_t>(currentWayPoint)];
    if (!current) {
        ++currentWayPoint;
        return;
    }
    const engine::Vec3 here = Owner().Position();
    const engine::Vec3 waypoint = current->Position();
    // The waypoint's height is ignored: the avatar keeps its own, and arrival is judged on the
    // ground plane alone.
    const engine::Vec3 target(waypoint.x, here.y, waypoint.z);
    // Gains 2 per second up to `speed`; with the default of 2, full pace is reached after one
    // second.
    startSpeed = std::clamp(startSpeed + 2 * engine::Time().Delta(), 0.0f, speed);
    const engine::Vec3 toward = target - here;
    // Normalizing a zero vector would put NaN into the position.
    if (glm::length(toward) > 0) {
        // The physics step's length, once a frame: the walk's pace is fixed per frame, not per second.
        Owner().SetPosition(here + glm::normalize(toward) * startSpeed * engine::Clock::kPhysicsStep);
    }
    LookAt(target);
    if (glm::distance(Owner().Position(), target) < nextWayPointDistance) ++currentWayPoint;
}

// Lets the engine turn the object fully, reads the resulting angles, then sets the old ones moved
// toward them by at most `turnSpeed` times the frame's length: 5000 over 0.02 seconds allows 100
// degrees. Roll is forced to 0.
void Role::LookAt(engine::Vec3 target) {
    const engine::Vec3 before = Owner().Euler();
    if (glm::distance(Owner().Position(), target) <= 0) return;
    Owner().LookAt(target);
    const engine::Vec3 after = Owner().Euler();
    const float step = turnSpeed * engine::Time().Delta();
    Owner().SetEuler(engine::Vec3(engine::MoveTowardsAngle(before.x, after.x, step),
                                  engine::MoveTowardsAngle(before.y, after.y, step), 0));
}

void PlayerRole::SendWalk() const {
    if (pathIndexList.empty()) return;
    const auto& stay = RoleMsgController::Instance().playerStateInfo;
    if (!stay) {
        engine::LogWarning("a walk was planned without a stay; it is not sent");
        return;
    }
    WalkInSiteInfo walk;
    // An id that is no number is sent as 0.
    walk.mapid = engine::TryParseInt(stay->MapID).value_or(0);
    walk.districtid = engine::TryParseInt(stay->DistrictID).value_or(0);
    walk.route = pathIndexList;
    MapMsgController::Instance().CSWalk(walk);
}

}  // namespace torvi
