#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Gizmos;
}

namespace torvi {

/// The road network of a district: numbered nodes joined by straight roads, and the shortest ways between them.
///
/// Child 0 of its object holds the roads, each named by the 1-based numbers of the two nodes it joins ("2-5"), with
/// road markers as children; child 1, "NodeRoad", holds the nodes "1".."N". Paths are texts of 0-based node indices
/// joined by
/// "-", the source first.
class RoadPath : public engine::Component {
public:
    static constexpr int INFINITE = 999999;

    using Objects = std::vector<engine::Ref<engine::Object>>;

    static void Describe(engine::Schema<RoadPath>& schema);
    /// The network that woke last.
    static engine::Ref<RoadPath> Instance();

    /// Rebuilds the graph from the scene.
    void Clear();
    /// The shortest paths from node number `current` (1-based); `sb` becomes the path texts by node index and `pArr`
    /// the lengths. Gives false, and changes nothing, when the network has no such node.
    bool FindWay(int current, std::vector<std::string>& sb, std::vector<float>& pArr);
    void Dijkstra(std::vector<float>& shortPathArr, int n);

    /// The objects walked through from node index x to y along a direct road; null when no road joins them.
    const Objects* GetXYPath(int x, int y) const;
    void SetAllPath(int x, int y, Objects list);
    float GetMetro(int x, int y) const;
    void SetMetro(int x, int y, float weight);

    bool IsNode(int v) const;
    /// N when there is none.
    int GetIndex(int m) const;
    void SetNode(int index, int v);

    void SetEdge(int x, int y, float weight);
    void DelEdge(int x, int y);
    bool IsEdge(int x, int y) const;
    void SetLayer();

    /// The two node numbers that a road's name joins; none for a name that is not two numbers of this network.
    std::optional<std::pair<int, int>> RoadEnds(const engine::Object& road) const;

    Objects m_list;
    engine::Ref<engine::Object> m_pathRoad;
    engine::Ref<engine::Object> m_nodeRoad;
    std::vector<std::vector<std::optional<Objects>>> allPath;
    int m_nodeCount = 0;
    std::vector<std::vector<float>> Metro;
    std::vector<int> nodes;
    std::vector<std::string> S;

private:
    void OnCreate() override;
    /// In the editor, each road as a line between the nodes that its name names.
    void DrawRoads(engine::Gizmos& gizmos) const;
    void Init();
    bool InRange(int index) const { return index >= 0 && index < m_nodeCount; }
};

/// The node index of a node's or a road marker's name, which is its 1-based number; none for another name.
std::optional<int> NodeNumber(const engine::Object& object);

}  // namespace torvi
