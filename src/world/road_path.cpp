/*
 * Builds a weighted graph from the nodes and roads in the scene and finds the shortest ways from
 * one node with Dijkstra's algorithm. OnCreate picks up the two holders but builds no graph; Clear
 * does that through Init, and FindWay then runs Dijkstra and tidies the path texts. Dijkstra
 * appends to the texts in S, so Clear has to come before each FindWay. Scene names, FindWay and
 * Dijkstra count nodes from 1; the matrices, the path texts and the edge methods use indices from
 * 0.
 */
#include "world/road_path.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/render/gizmos.h"
#include "engine/scene/layer.h"
#include "engine/scene/schema.h"

namespace torvi {
namespace {

constexpr std::string_view kNodeLayer = "nodes";
constexpr engine::Color kRoadLine{1, 0, 0, 1};

struct LastRoadPath {
    engine::Ref<RoadPath> road;
};

// A text without "-" comes back as one part, so the readers of road names check for exactly two.
std::vector<std::string> SplitDash(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        parts.emplace_back(text.substr(start, dash - start));
        if (dash == std::string_view::npos) return parts;
        start = dash + 1;
    }
}

}  // namespace

// Gives the number as it stands: node "3" gives 3, while its index in the graph is 2.
std::optional<int> NodeNumber(const engine::Object& object) {
    return engine::TryParseInt(object.Name());
}

void RoadPath::Describe(engine::Schema<RoadPath>&) {}

engine::Ref<RoadPath> RoadPath::Instance() {
    return engine::Shared<LastRoadPath>().road;
}

void RoadPath::OnCreate() {
    // Set before the child check, so a network without holders becomes the instance too; its graph
    // stays empty.
    engine::Shared<LastRoadPath>().road = engine::Ref<RoadPath>(this);
    if (Owner().ChildCount() < 2) {
        if (Owner().ChildCount() > 0) engine::LogWarning("the road network {} has no node holder", Owner().Path());
        return;
    }
    m_list.clear();
    m_pathRoad = Owner().Child(0);
    m_nodeRoad = Owner().Child(1);
    m_nodeCount = m_nodeRoad->ChildCount();
    for (const auto& road : m_pathRoad->Children()) {
        for (const auto& marker : road->Children()) m_list.push_back(marker);
    }
    for (const auto& node : m_nodeRoad->Children()) m_list.push_back(node);
    SetLayer();
    engine::Shared<engine::Gizmos>().AddSource(this, {this, &RoadPath::DrawRoads});
}

void RoadPath::DrawRoads(engine::Gizmos& gizmos) const {
    if (!m_pathRoad || !m_nodeRoad) return;
    // Compares names as text, so the lines need no graph and can be drawn before Clear has run.
    const auto named = [this](const std::string& name) -> engine::Ref<engine::Object> {
        for (const auto& node : m_nodeRoad->Children()) {
            if (node->Name() == name) return node;
        }
        return nullptr;
    };
    for (const auto& road : m_pathRoad->Children()) {
        const std::vector<std::string> ends = SplitDash(road->Name());
        if (ends.size() != 2) continue;
        const auto from = named(ends[0]);
        const auto to = named(ends[1]);
        if (from && to) gizmos.Line(from->Position(), to->Position(), kRoadLine);
    }
}

// Without a node holder Init returns at once and these tables stay empty; FindWay then refuses any
// number.
void RoadPath::Clear() {
    S.clear();
    Metro.clear();
    allPath.clear();
    Init();
}

std::optional<std::pair<int, int>> RoadPath::RoadEnds(const engine::Object& road) const {
    const std::vector<std::string> parts = SplitDash(road.Name());
    if (parts.size() != 2) return std::nullopt;
    const auto a = engine::TryParseInt(parts[0]);
    const auto b = engine::TryParseInt(parts[1]);
    // The range test relies on m_nodeCount, and the result stays 1-based. With five nodes "2-5"
    // gives 2 and 5, while "2-9" gives none.
    if (!a || !b || !InRange(*a - 1) || !InRange(*b - 1)) return std::nullopt;
    return std::pair{*a, *b};
}

void RoadPath::Init() {
    if (!m_nodeRoad) return;
    m_nodeCount = m_nodeRoad->ChildCount();
    const auto n = static_cast<std::size_t>(m_nodeCount);
    // INFINITE marks a pair without a road. A float holds 999999 exactly, so DelEdge and IsEdge
    // can compare for equality.
    Metro.assign(n, std::vector<float>(n, static_cast<float>(INFINITE)));
    allPath.assign(n, std::vector<std::optional<Objects>>(n));
    nodes.resize(n);
    S.assign(n, std::string());
    for (std::size_t i = 0; i < n; ++i) {
        Metro[i][i] = 0;
        nodes[i] = static_cast<int>(i);
    }
    for (const auto& road : m_pathRoad->Children()) {
        const auto ends = RoadEnds(*road);
        if (!ends) {
            engine::LogWarning("the road {} does not join two nodes of {}; it is left out", road->Name(),
                               Owner().Path());
            continue;
        }
        const int i = ends->first - 1;
        const int j = ends->second - 1;
        const auto nodeI = m_nodeRoad->Child(i);
        const auto nodeJ = m_nodeRoad->Child(j);
        // A cell holds only the object walked to, not the start. Road "2-5" puts node "5" in
        // [1][4] and node "2" in [4][1].
        allPath[i][j] = Objects{nodeJ};
        allPath[j][i] = Objects{nodeI};
        const float length = glm::distance(nodeI->LocalPosition(), nodeJ->LocalPosition());
        SetMetro(i, j, length);
        SetMetro(j, i, length);
    }
}

void RoadPath::Dijkstra(std::vector<float>& D, int n) {
    const int s = n - 1;
    const auto count = static_cast<std::size_t>(m_nodeCount);
    D.resize(count);
    std::vector<bool> visited(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        // Each text starts as the bare source index. This appends, so S must hold empty strings on
        // entry.
        S[i] += std::to_string(s);
        D[i] = Metro[GetIndex(s)][i];
    }
    D[GetIndex(s)] = 0;
    visited[GetIndex(s)] = true;
    int k = 0;
    for (std::size_t pass = 0; pass < count; ++pass) {
        // Strictly smaller: of equal distances the lowest index is taken.
        float min = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < count; ++i) {
            // A node that no road reaches is still taken, since 999999 is below the float maximum.
            // It gets a text such as "0-3" all the same, so only its length tells it apart.
            if (!visited[i] && D[i] < min) {
                k = static_cast<int>(i);
                min = D[i];
            }
        }
        visited[k] = true;
        // A node reached through another already ends in its own index, so this doubles it, and
        // the last pass, with none left to visit, adds k once more. With roads "1-2" and "2-3" and
        // node 1 as the source, S[2] grows to "0-1-2-2-2", which FindWay shortens to "0-1-2".
        S[k] += "-" + std::to_string(k);
        for (std::size_t pos = 0; pos < count; ++pos) {
            if (visited[pos]) continue;
            const float w = Metro[GetIndex(k)][pos];
            // Strictly shorter: an equally short second way leaves the first.
            if (min + w < D[pos]) {
                S[pos] = S[k] + "-" + std::to_string(pos);
                D[pos] = min + w;
            }
        }
    }
}

bool RoadPath::FindWay(int current, std::vector<std::string>& sb, std::vector<float>& pArr) {
    // S has one text per node only once Clear has run, so a call before that is refused here too.
    if (!InRange(current - 1) || S.size() != static_cast<std::size_t>(m_nodeCount)) {
        engine::LogWarning("the road network {} has no node {}", Owner().Path(), current);
        return false;
    }
    Dijkstra(pArr, current);
    for (std::string& path : S) {
        std::string kept;
        std::string last;
        bool first = true;
        for (const std::string& entry : SplitDash(path)) {
            // Whole entries are compared, so "1-11" stays as it is while "2-2" becomes "2".
            if (!first && entry == last) continue;
            if (!first) kept += '-';
            kept += entry;
            last = entry;
            first = false;
        }
        path = std::move(kept);
    }
    sb = S;
    return true;
}

const RoadPath::Objects* RoadPath::GetXYPath(int x, int y) const {
    const int i = GetIndex(x);
    const int j = GetIndex(y);
    // GetIndex gives N for an unknown node, which InRange rejects. Before the first Clear `nodes`
    // is empty and the index is 0, which only the size test catches.
    if (!InRange(i) || !InRange(j) || i >= static_cast<int>(allPath.size())) return nullptr;
    const auto& cell = allPath[i][j];
    // Points into allPath, so the next Clear ends its life.
    return cell ? &*cell : nullptr;
}

// Like GetMetro and SetMetro, this indexes without a test, so x and y must be present in `nodes`.
void RoadPath::SetAllPath(int x, int y, Objects list) {
    allPath[GetIndex(x)][GetIndex(y)] = std::move(list);
}

float RoadPath::GetMetro(int x, int y) const {
    return Metro[GetIndex(x)][GetIndex(y)];
}

void RoadPath::SetMetro(int x, int y, float weight) {
    Metro[GetIndex(x)][GetIndex(y)] = weight;
}

bool RoadPath::IsNode(int v) const {
    return std::find(nodes.begin(), nodes.end(), v) != nodes.end();
}

// Init fills `nodes` with 0 to N-1, so a value is its own index until SetNode changes one.
int RoadPath::GetIndex(int m) const {
    const auto found = std::find(nodes.begin(), nodes.end(), m);
    return static_cast<int>(found - nodes.begin());
}

void RoadPath::SetNode(int index, int v) {
    nodes[index] = v;
}

// Sets one direction only; a two-way road takes a second call with x and y swapped. allPath is
// untouched, so GetXYPath does not learn of the edge.
void RoadPath::SetEdge(int x, int y, float weight) {
    if (!IsNode(x) || !IsNode(y)) {
        engine::LogInfo("Node is not Exist!");
        return;
    }
    Metro[GetIndex(x)][GetIndex(y)] = weight;
}

void RoadPath::DelEdge(int x, int y) {
    if (!IsNode(x) || !IsNode(y)) {
        engine::LogInfo("Node is not Exist!");
        return;
    }
    float& weight = Metro[GetIndex(x)][GetIndex(y)];
    if (weight != static_cast<float>(INFINITE)) weight = static_cast<float>(INFINITE);
}

// The diagonal is 0 after Clear, so a node counts as joined to itself.
bool RoadPath::IsEdge(int x, int y) const {
    if (!IsNode(x) || !IsNode(y)) {
        engine::LogInfo("Node is not Exist!");
        return false;
    }
    return Metro[GetIndex(x)][GetIndex(y)] != static_cast<float>(INFINITE);
}

void RoadPath::SetLayer() {
    const auto layer = engine::Layer::Find(kNodeLayer);
    if (!layer || !m_nodeRoad) return;
    for (const auto& node : m_nodeRoad->Children()) node->SetLayer(*layer);
}

}  // namespace torvi
