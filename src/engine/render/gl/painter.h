#pragma once

#include <array>
#include <map>
#include <span>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/program.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"

namespace engine {

/// Turns what a camera has collected into GL calls on the bound surface.
class Painter {
public:
    /// Needs the GL context.
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Everything up to the next call is seen through `view`. `screenCopy` is what distortion warps; without one,
    /// nothing that distorts is drawn.
    void Begin(const View& view, const SceneLights& lights, const Texture* screenCopy);
    void Draw(const DrawList& list);
    /// Over a `blankDepth`, depth tests are left out, since none could fail.
    void Draw(std::span<const CanvasBatch> batches, bool blankDepth);
    /// Hands the driver all that was sent so far.
    void HandOff();

    FrameStats stats;

private:
    /// A fading figure first lays down its depth alone, so that only its outermost faces are blended.
    enum class Pass { Depth, Color };

    struct CachedProgram {
        explicit CachedProgram(unsigned features) : program(features) {}

        Program program;
        /// The count of `Begin` calls when it last got the view's values.
        unsigned view = 0;
    };

    void DrawItems(const DrawList& list, std::span<const DrawItem> items, Pass pass);
    void DrawSurface(const DrawList& list, const DrawItem& item, unsigned features);
    unsigned FeaturesOf(const DrawItem& item) const;
    const Program& Use(unsigned features);
    void SetViewValues(const Program& program, unsigned features) const;
    void SetMaterialValues(const Program& program, const Material& material) const;
    void DrawTriangles(std::uint32_t firstIndex, std::uint32_t indexCount);
    /// Binds to the first texture unit a sampler that reads the largest level alone, or none, which leaves it to the
    /// texture's own filter.
    void UseLargestLevel(bool use, bool repeat);

    /// Mesa's llvmpipe, which draws on the processor, prepares each call's triangles on the calling thread and starts
    /// drawing them on threads of its own when it is handed them: at a flush, a change of surface or the end of the
    /// frame. Handing it a piece of the frame each time this many triangles have been sent lets it draw one piece while
    /// the next is prepared; 0 leaves the frame whole, as a GPU's driver is best given it.
    int handOffTriangles_ = 0;
    int trianglesSinceHandOff_ = 0;
    /// The fences (`GLsync`) of the last pieces handed over, the oldest at `oldestPiece_`. llvmpipe keeps, for as long
    /// as the context lives, every scene that it ever needed at once to hold the pieces not yet drawn: a calling thread
    /// free to run ahead of the drawing threads on a busy machine grew the heap by megabytes, battle after battle.
    std::array<void*, 3> piecesInFlight_{};
    std::size_t oldestPiece_ = 0;

    std::map<unsigned, CachedProgram> programs_;
    /// Bilinear on the largest level, clamped and repeated.
    std::array<GpuObject, 2> largestLevel_;
    unsigned viewCount_ = 0;
    View view_;
    SceneLights lights_;
    const Texture* screenCopy_ = nullptr;
};

}  // namespace engine
