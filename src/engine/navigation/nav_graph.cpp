/*
 * Bakes box colliders into a walkable mesh with Recast and searches it with Detour. OnCreate
 * collects the boxes, converts the agent's measures to cells and calls Bake, which voxelises the
 * floors, cuts out the obstacles and passes the polygons to ToDetour. FindPath needs that result,
 * but takes the heights of its corners from GroundHeight, which casts against the floor boxes
 * themselves. A baking step that fails throws, so baked_ is set only after all of them have
 * succeeded.
 */
#include "engine/navigation/nav_graph.h"

#include <array>

#include <glm/gtc/type_ptr.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/physics/geometry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kMostPolygons = 256;
constexpr int kMostCorners = 256;
constexpr int kSearchNodes = 2048;
/// How far from the mesh the ends of a path may lie.
constexpr Vec3 kSnapRange{1.5f, 0.6f, 1.5f};

// Ties an object of Recast or Detour to its own free function, so that an exception from Expect
// halfway through a bake still releases it.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Expect(bool succeeded, std::string_view step) {
    if (!succeeded) throw Error("cannot bake the navigation mesh: {} failed", step);
}

std::vector<Solid> BoxesUnder(const std::vector<Ref<Object>>& roots) {
    std::vector<Solid> boxes;
    for (const Ref<Object>& root : roots) {
        for (const auto& box : root->GetAllInChildren<BoxCollider>(Search::IncludeInactive)) {
            boxes.push_back(box->GetSolid());
        }
    }
    return boxes;
}

/// Only the faces of a floor that are flat enough can be walked on.
void Rasterize(rcContext& context, const rcConfig& config, const Solid& box, bool isFloor, rcHeightfield& field) {
    // The upward part of a face's unit normal is the cosine of its slope. A limit of 50 degrees
    // gives about 0.64: a face at 30 degrees, with 0.87, passes, and an upright one, with 0, does
    // not.
    const float leastUpward = std::cos(glm::radians(config.walkableSlopeAngle));
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes span the face by their half extents. For axis 1, u runs along axis 2
        // and v along axis 0.
        const Vec3 u = axes[(axis + 1) % 3] * box.core[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3] * box.core[(axis + 2) % 3];
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 middle = box.center + axes[axis] * (side * box.core[axis]);
            const Vec3 corners[] = {middle - u - v, middle + u - v, middle + u + v, middle - u + v};
            // `side` flips the normal for the opposite face. Faces that cannot be walked on are
            // rasterised as well, since they still take up space and limit the headroom below
            // them.
            const unsigned char area = isFloor && axes[axis].y * side > leastUpward ? RC_WALKABLE_AREA : RC_NULL_AREA;
            // Splits the face along its diagonal into the corners 0, 1, 2 and 0, 2, 3.
            for (const int second : {1, 2}) {
                Expect(rcRasterizeTriangle(&context, &corners[0].x, &corners[second].x, &corners[second + 1].x, area,
                                           field, config.walkableClimb),
                       "rasterising");
            }
        }
    }
}

/// The floor within a footprint is taken away too, since the faces alone would leave the inside of a box walkable.
void Block(rcContext& context, const Solid& box, float agentHeight, rcCompactHeightfield& field) {
    const Bounds bounds = box.GetBounds();
    std::array<Vec3, 4> footprint{{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}};
    // The footprint is the box's middle section, turned with the box. Recast reads only x and z of
    // these corners; the height range is passed separately.
    for (Vec3& corner : footprint) corner = box.center + box.rotation * (corner * box.core);
    // The range starts an agent's height below the box, as a head would hit it from there. With a
    // height of 1.6, a box from 1.0 to 1.5 closes the ground between -0.6 and 1.5.
    rcMarkConvexPolyArea(&context, &footprint[0].x, footprint.size(), bounds.min.y - agentHeight, bounds.max.y,
                         RC_NULL_AREA, field);
}

Owned<dtNavMesh> ToDetour(const rcConfig& config, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    // Detour's default filter accepts only polygons with at least one flag set; with zero flags no
    // search would find any.
    std::fill_n(polygons.flags, polygons.npolys, 1);
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Back from whole cells to world units: 5 cells of 0.05 are 0.25.
    params.walkableClimb = static_cast<float>(config.walkableClimb) * config.ch;
    std::copy_n(polygons.bmin, 3, params.bmin);
    std::copy_n(polygons.bmax, 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // This also fails when baking has left no polygons, hence the wording of the step.
    Expect(dtCreateNavMeshData(&params, &data, &size), "finding any ground");
    Owned<dtNavMesh> mesh(dtAllocNavMesh(), dtFreeNavMesh);
    // With this flag the mesh takes over `data` once it is loaded and frees it along with itself.
    Expect(dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)), "loading");
    return mesh;
}

Owned<dtNavMesh> Bake(const rcConfig& config, const std::vector<Solid>& floors, const std::vector<Solid>& obstacles) {
    rcContext context(false);
    const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
    Expect(rcCreateHeightfield(&context, *field, config.width, config.height, config.bmin, config.bmax, config.cs,
                               config.ch),
           "making the grid");
    for (const Solid& floor : floors) Rasterize(context, config, floor, true, *field);
    // The filters must run before compacting, which keeps only the spans that are still walkable.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *field);

    const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Expect(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *field, *open),
           "compacting");
    // Obstacles have to be cut out before the erosion below, so that the agent's radius is kept
    // clear around them as well as along the outer edges.
    for (const Solid& box : obstacles)
        Block(context, box, static_cast<float>(config.walkableHeight) * config.ch, *open);
    // Each stage works on what the one before has written into `open`, and the first failure skips
    // the rest.
    Expect(rcErodeWalkableArea(&context, config.walkableRadius, *open) && rcBuildDistanceField(&context, *open) &&
               rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea),
           "finding regions");

    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    Expect(rcBuildContours(&context, *open, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
               rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons) &&
               rcBuildPolyMeshDetail(&context, *polygons, *open, config.detailSampleDist, config.detailSampleMaxError,
                                     *detail),
           "making polygons");
    return ToDetour(config, *polygons, *detail);
}

}  // namespace

// The query points into the mesh. Being declared after it, the query is destroyed first.
struct NavGraph::Baked {
    Owned<dtNavMesh> mesh;
    Owned<dtNavMeshQuery> query{dtAllocNavMeshQuery(), dtFreeNavMeshQuery};
    dtQueryFilter filter{};
};

// Defined here because the unique_ptr to Baked can be destroyed only where Baked is a complete
// type.
NavGraph::NavGraph() = default;
NavGraph::~NavGraph() = default;

void NavGraph::Describe(Schema<NavGraph>& schema) {
    schema.Optional("index", &NavGraph::index_)
        .Required("ground", &NavGraph::ground_)
        .Optional("obstacles", &NavGraph::obstacles_)
        .Optional("agentRadius", &NavGraph::agentRadius_)
        .Optional("agentHeight", &NavGraph::agentHeight_)
        .Optional("stepHeight", &NavGraph::stepHeight_)
        .Optional("maxSlope", &NavGraph::maxSlope_)
        .Optional("cellSize", &NavGraph::cellSize_);
}

Ref<NavGraph> NavGraph::Find(int index) {
    for (const Ref<NavGraph>& graph : FindComponents<NavGraph>()) {
        // When several graphs share an index, the first one found wins.
        if (graph->index_ == index) return graph;
    }
    return nullptr;
}

void NavGraph::OnCreate() {
    floors_ = BoxesUnder(ground_);
    if (floors_.empty() || cellSize_ <= 0) throw Error("a navigation graph needs ground and a cell size");
    Bounds bounds = floors_.front().GetBounds();
    for (const Solid& floor : floors_) {
        bounds.Include(floor.GetBounds().min);
        // The grid reaches an agent's height above the floors, so that it has room for someone
        // standing on the highest.
        bounds.Include(floor.GetBounds().max + kUp * agentHeight_);
    }

    rcConfig config{};
    config.cs = config.ch = cellSize_;
    config.walkableSlopeAngle = maxSlope_;
    // Height and radius round up and the climb rounds down, so that rounding never admits an agent
    // where it would not fit. With cells of 0.1, a radius of 0.25 takes 3 cells and a step of 0.25
    // only 2.
    config.walkableHeight = CeilToInt(agentHeight_ / cellSize_);
    config.walkableClimb = FloorToInt(stepHeight_ / cellSize_);
    config.walkableRadius = CeilToInt(agentRadius_ / cellSize_);
    // The rest are Recast's usual values, in cells.
    config.maxEdgeLen = 40;
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.detailSampleDist = 6 * cellSize_;
    config.detailSampleMaxError = cellSize_;
    std::copy_n(glm::value_ptr(bounds.min), 3, config.bmin);
    std::copy_n(glm::value_ptr(bounds.max), 3, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    auto baked = std::make_unique<Baked>(Baked{Bake(config, floors_, BoxesUnder(obstacles_))});
    // The query keeps the mesh's address, which stays the same when the unique_ptr is moved below.
    Expect(dtStatusSucceed(baked->query->init(baked->mesh.get(), kSearchNodes)), "preparing searches");
    baked_ = std::move(baked);
}

std::optional<std::vector<Vec3>> NavGraph::FindPath(Vec3 from, Vec3 to) const {
    if (!baked_) return std::nullopt;
    const dtNavMeshQuery& query = *baked_->query;
    // Moves the point onto the mesh and gives the polygon it lies on, or 0 when there is none
    // within kSnapRange. The copy is needed because the point is both the input and the output.
    const auto snap = [&](Vec3& point) {
        dtPolyRef polygon = 0;
        const Vec3 asked = point;
        query.findNearestPoly(&asked.x, &kSnapRange.x, &baked_->filter, &polygon, &point.x);
        return polygon;
    };
    const dtPolyRef first = snap(from), last = snap(to);
    if (!first || !last) return std::nullopt;

    std::array<dtPolyRef, kMostPolygons> corridor;
    int length = 0;
    query.findPath(first, last, &from.x, &to.x, &baked_->filter, corridor.data(), &length, kMostPolygons);
    // When Detour cannot reach the goal, or runs out of nodes or of room in the corridor, it still
    // gives the polygons of a partial way. Only a corridor that ends at the goal's polygon counts.
    if (length == 0 || corridor[length - 1] != last) return std::nullopt;

    // A corner at every edge that it crosses makes the path follow slopes.
    std::vector<Vec3> corners(kMostCorners);
    int count = 0;
    query.findStraightPath(&from.x, &to.x, corridor.data(), length, &corners[0].x, nullptr, nullptr, &count,
                           kMostCorners, DT_STRAIGHTPATH_ALL_CROSSINGS);
    corners.resize(count);
    // The mesh follows the floors only to about a cell, so the exact height replaces its own
    // wherever a floor is found.
    for (Vec3& corner : corners) corner.y = GroundHeight(corner).value_or(corner.y);
    return count > 0 ? std::optional(corners) : std::nullopt;
}

std::optional<float> NavGraph::GroundHeight(Vec3 point) const {
    // With a step of 0.25, the search goes from 0.5 above the point to 0.5 below it.
    const float reach = 2 * stepHeight_;
    const Vec3 above = point + kUp * reach, below = point - kUp * reach;
    std::optional<float> highest;
    for (const Solid& floor : floors_) {
        // The bounds rule out distant floors before the costlier cast.
        if (!geometry::Touch(floor.GetBounds(), {below, above})) continue;
        if (const auto hit = geometry::Cast(above, below, floor)) {
            // The hit is a fraction of the way down: from 1.5 to 0.5, a hit at 0.3 lies at 1.2.
            // Where floors overlap, the highest counts.
            highest = std::max(highest.value_or(below.y), Lerp(above.y, below.y, hit->first));
        }
    }
    return highest;
}

}  // namespace engine
