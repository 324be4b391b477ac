#include "engine/render/gl/painter.h"

#include <string_view>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_access.hpp>

#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "engine/render/soft_dot.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using Uniform = Program::Uniform;

/// A scene without a directional light gets one from above, the left and the viewer's side, that tops its ambient light
/// up to white.
constexpr Vec3 kDefaultToSun{-0.42f, 0.72f, -0.55f};
/// An outline is this wide in the world, but kept between these shares of the viewport's height.
constexpr float kOutlineWidth = 0.011f, kThinnestOutline = 1.3f / 720, kThickestOutline = 3.0f / 720;
/// How far distortion moves the picture, as a share of the screen's height, unless "_Strength" says otherwise.
constexpr float kDefaultWarp = 0.05f;
constexpr Vec4 kNoTiling{1, 1, 0, 0};
/// Below this many texels a pixel along either axis, the shaders' filter picks the largest level in any case, bilinear.
constexpr float kLargestLevelTexels = 1.9f;
/// The pieces in which llvmpipe is handed a frame. On a quiet machine, a battle's frame of some 30,000 triangles took
/// least time in pieces of 1,000 to 2,000 triangles, about a fifth less than whole: smaller ones cost more in waking
/// the drawing threads, and larger ones leave them idle for longer.
constexpr int kLlvmpipeHandOffTriangles = 1500;

/// Whether the context draws with Mesa's llvmpipe.
bool IsLlvmpipe() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::string_view(renderer).find("llvmpipe") != std::string_view::npos;
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void SetBlend(Shader::Blend blend) {
    Switch(GL_BLEND, blend != Shader::Blend::Solid);
    if (blend == Shader::Blend::Alpha) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (blend == Shader::Blend::Additive) glBlendFunc(GL_ONE, GL_ONE);
}

void SetPose(const Program& program, const Mat4& pose) {
    program.Set(Uniform::Pose, std::array{glm::row(pose, 0), glm::row(pose, 1), glm::row(pose, 2)});
}

void SetClip(const Program& program, const CanvasClip& clip) {
    constexpr float kSharpest = 1e-4f;
    const Vec2 center = clip.rect.Center();
    program.Set(Uniform::ClipX, glm::row(clip.worldToPanel, 0) - Vec4(0, 0, 0, center.x));
    program.Set(Uniform::ClipY, glm::row(clip.worldToPanel, 1) - Vec4(0, 0, 0, center.y));
    program.Set(Uniform::Clip, Vec4(clip.rect.Size() * 0.5f, 1.0f / glm::max(clip.softness, kSharpest)));
}

/// Each factor of the clip is then exactly 1, so the batch comes out as it would unclipped.
void KeepAll(const Program& program) {
    program.Set(Uniform::ClipX, Vec4(0));
    program.Set(Uniform::ClipY, Vec4(0));
    program.Set(Uniform::Clip, Vec4(1));
}

/// Takes the clip space of a viewport to that of the whole surface around it.
Mat4 ViewportToSurface(const Rect& viewport, const Rect& surface) {
    Mat4 matrix(1);
    matrix[0][0] = viewport.width / surface.width;
    matrix[1][1] = viewport.height / surface.height;
    matrix[3][0] = (2 * (viewport.x - surface.x) + viewport.width) / surface.width - 1;
    matrix[3][1] = (2 * (viewport.y - surface.y) + viewport.height) / surface.height - 1;
    return matrix;
}

void SetViewport(const Rect& pixels) {
    glViewport(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
               static_cast<GLsizei>(pixels.height));
}

Vec4 Shine(const Light& light, float fourth) {
    return Vec4(Vec3(light.color.r, light.color.g, light.color.b) * light.intensity, fourth);
}

/// Whether a pixel of a batch's triangle may span more texels than its texture's largest level can give alone, along
/// either axis of the screen. A flat view maps each triangle evenly, so its corners tell; in any other view it may.
class Shrinking {
public:
    Shrinking(const CanvasBatch& batch, const View& view)
        : batch_(batch),
          flat_(view.orthographic),
          toClip_(view.worldToClip * batch.toWorld),
          toPixels_(Vec2(view.pixels.width, view.pixels.height) * 0.5f),
          texels_(batch.texture->Size()) {}

    /// Of the triangle that starts at that index.
    bool operator()(std::uint32_t firstIndex) const {
        if (!flat_) return true;
        std::array<Vec2, 3> place, texel;
        for (std::uint32_t k = 0; k < 3; ++k) {
            const Vertex& vertex = batch_.geometry->vertices[batch_.geometry->indices[firstIndex + k]];
            place[k] = Vec2(toClip_ * Vec4(vertex.position, 1)) * toPixels_;
            texel[k] = vertex.uv * texels_;
        }
        const glm::mat2 edges(place[1] - place[0], place[2] - place[0]);
        if (std::abs(glm::determinant(edges)) < 1e-6f) return false;
        // Its columns are how far the texel moves for a pixel across and a pixel up.
        const glm::mat2 perPixel = glm::mat2(texel[1] - texel[0], texel[2] - texel[0]) * glm::inverse(edges);
        return std::max(glm::length(perPixel[0]), glm::length(perPixel[1])) >= kLargestLevelTexels;
    }

private:
    const CanvasBatch& batch_;
    bool flat_;
    Mat4 toClip_;
    Vec2 toPixels_, texels_;
};

}  // namespace

Painter::Painter() : handOffTriangles_(IsLlvmpipe() ? kLlvmpipeHandOffTriangles : 0) {}

Painter::~Painter() {
    for (void* piece : piecesInFlight_) glDeleteSync(static_cast<GLsync>(piece));
}

void Painter::Begin(const View& view, const SceneLights& lights, const Texture* screenCopy) {
    view_ = view;
    lights_ = lights;
    screenCopy_ = screenCopy;
    ++viewCount_;
    glDepthFunc(GL_LEQUAL);
    if (!screenCopy) return;
    glActiveTexture(GL_TEXTURE0 + Program::kScreenUnit);
    screenCopy->Bind();
    glActiveTexture(GL_TEXTURE0);
}

void Painter::Draw(const DrawList& list) {
    glEnable(GL_DEPTH_TEST);
    for (std::span<const DrawItem> rest = list.Items(); !rest.empty();) {
        const auto end =
            std::ranges::find_if(rest, [&](const DrawItem& item) { return item.renderer != rest[0].renderer; });
        const std::span<const DrawItem> own(rest.begin(), end);
        if (std::ranges::any_of(own, &DrawItem::fading)) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            DrawItems(list, own, Pass::Depth);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        DrawItems(list, own, Pass::Color);
        rest = rest.subspan(own.size());
    }
}

void Painter::DrawItems(const DrawList& list, std::span<const DrawItem> items, Pass pass) {
    for (const DrawItem& item : items) {
        const Shader& look = item.material->Look();
        if (pass == Pass::Depth && !item.fading) continue;
        if ((look.features & Shader::kWarping) && !screenCopy_) continue;

        SetBlend(item.fading ? Shader::Blend::Alpha : look.blend);
        glDepthMask(look.blend == Shader::Blend::Solid);
        Switch(GL_CULL_FACE, item.mesh && !look.twoSided);
        // Space is left-handed, so fronts are wound clockwise on the screen.
        glFrontFace(item.mirrored == view_.upsideDown ? GL_CW : GL_CCW);
        item.mesh ? item.mesh->Bind() : list.GetGeometry().Bind();

        const unsigned features = FeaturesOf(item);
        glCullFace(GL_BACK);
        DrawSurface(list, item, features);
        if ((features & Shader::kBanded) && CurrentQuality().outlines) {
            // The outline is the inside of a slightly swollen copy.
            glCullFace(GL_FRONT);
            DrawSurface(list, item,
                        Program::kOutline | (features & (Program::kSolid | Program::kPalette | Shader::kFogged)));
        }
    }
}

unsigned Painter::FeaturesOf(const DrawItem& item) const {
    const Shader& look = item.material->Look();
    unsigned features = look.features & ~Shader::kCircled;
    if (!item.mesh) features &= ~(Shader::kLit | Shader::kBanded);
    if (lights_.atmosphere.fog.a <= 0) features &= ~Shader::kFogged;
    if (lights_.spot && (features & Shader::kLit)) features |= Program::kSpot;
    if (look.blend == Shader::Blend::Solid && !item.fading) features |= Program::kSolid;
    if (item.material->MainTexture() || (features & Shader::kWarping)) features |= Program::kTextured;
    if (item.rowCount > DrawList::kRowsPerPose) features |= Program::kPalette;
    return features;
}

void Painter::DrawSurface(const DrawList& list, const DrawItem& item, unsigned features) {
    const Material& material = *item.material;
    const Program& program = Use(features);
    item.mesh ? program.Set(Uniform::Pose, list.RowsOf(item)) : SetPose(program, Mat4(1));
    program.Set(Uniform::Color, material.MainColor() * Color(1, 1, 1, item.opacity));
    // A warp takes its shape from a texture, and is round when it has none.
    if (features & Program::kTextured)
        (material.MainTexture() ? material.MainTexture() : SoftDot())->Bind(material.repeat);
    SetMaterialValues(program, material);
    DrawTriangles(item.firstIndex, item.indexCount);
}

void Painter::Draw(std::span<const CanvasBatch> batches, bool blankDepth) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (const CanvasBatch& batch : batches) {
        const Material* material = batch.material;
        const Color color = material ? batch.tint * material->MainColor() : batch.tint;
        if (batch.indexCount == 0 || color.a <= 0) continue;

        const bool additive = material && material->Look().blend == Shader::Blend::Additive;
        SetBlend(additive ? Shader::Blend::Additive : Shader::Blend::Alpha);
        const bool bleeds = batch.bleeds && view_.pixels != view_.surface;
        // Beyond the viewport the depth is that of whatever another camera drew there.
        Switch(GL_DEPTH_TEST, batch.depthTested && !blankDepth && !bleeds);

        // Every batch is clipped, if only by a clip that keeps all, so that a screen whose lists clip draws with the
        // programs that the screens before it had llvmpipe compile: a new one took 6 ms of the calling thread.
        unsigned features = Program::kClipped | (material ? material->Look().features & Shader::kGreying : 0);
        if (batch.texture) features |= Program::kTextured;
        const Program& program = Use(features);
        SetPose(program, batch.toWorld);
        program.Set(Uniform::Color, color);
        material ? SetMaterialValues(program, *material) : program.Set(Uniform::Tiling, kNoTiling);
        batch.clip ? SetClip(program, *batch.clip) : KeepAll(program);
        const bool repeat = material && material->repeat;
        batch.geometry->Bind();
        if (bleeds) {
            SetViewport(view_.surface);
            program.Set(Uniform::WorldToClip, ViewportToSurface(view_.pixels, view_.surface) * view_.worldToClip);
        }
        if (!batch.texture) {
            DrawTriangles(batch.firstIndex, batch.indexCount);
        } else {
            // Choosing a level costs the software renderer more than the rest of sampling, and most widgets are drawn
            // too large to need a smaller one. The triangles before the first that does and after the last are drawn
            // from the largest level alone, which gives the same picture in at most two more calls.
            const Shrinking shrinking(batch, view_);
            // Whole triangles, as GL draws.
            const std::uint32_t end = batch.firstIndex + batch.indexCount / 3 * 3;
            std::uint32_t firstShrunk = batch.firstIndex, endShrunk = end;
            while (firstShrunk < end && !shrinking(firstShrunk)) firstShrunk += 3;
            while (endShrunk > firstShrunk && !shrinking(endShrunk - 3)) endShrunk -= 3;
            // A picture that is never drawn smaller than it is needs no smaller levels, which cost a large one
            // about a third of its decoding.
            batch.texture->Bind(repeat, firstShrunk != endShrunk);
            for (const auto& [first, last, shrunk] :
                 {std::tuple(batch.firstIndex, firstShrunk, false), std::tuple(firstShrunk, endShrunk, true),
                  std::tuple(endShrunk, end, false)}) {
                if (first == last) continue;
                UseLargestLevel(!shrunk, repeat);
                DrawTriangles(first, last - first);
            }
        }
        if (bleeds) {
            SetViewport(view_.pixels);
            program.Set(Uniform::WorldToClip, view_.worldToClip);
        }
    }
    UseLargestLevel(false, false);
}

void Painter::UseLargestLevel(bool use, bool repeat) {
    if (!use) return glBindSampler(0, 0);
    GpuObject& sampler = largestLevel_[repeat];
    if (!sampler) {
        sampler = GpuObject(GpuObject::Kind::Sampler);
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glSamplerParameteri(sampler.Name(), filter, GL_LINEAR);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glSamplerParameteri(sampler.Name(), axis, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    glBindSampler(0, sampler.Name());
}

const Program& Painter::Use(unsigned features) {
    CachedProgram& cached = programs_.try_emplace(features, features).first->second;
    cached.program.Use();
    if (std::exchange(cached.view, viewCount_) != viewCount_) SetViewValues(cached.program, features);
    return cached.program;
}

void Painter::SetViewValues(const Program& program, unsigned features) const {
    program.Set(Uniform::WorldToClip, view_.worldToClip);
    program.Set(Uniform::Eye, view_.orthographic ? Vec4(-view_.forward, 0) : Vec4(view_.position, 1));
    const float viewHeight = 2 / view_.zoom;
    program.Set(Uniform::Outline, Vec4(kThinnestOutline * viewHeight, kThickestOutline * viewHeight, kOutlineWidth, 0));

    const Atmosphere& air = lights_.atmosphere;
    const float fogDepth = std::max(air.fogEnd - air.fogStart, 0.01f);
    program.Set(Uniform::Ambient, air.ambient);
    program.Set(Uniform::Rim, air.rim);
    program.Set(Uniform::Fog, air.fog);
    program.Set(Uniform::FogPlane,
                Vec4(view_.forward, -glm::dot(view_.forward, view_.position) - air.fogStart) / fogDepth);

    const Light* sun = lights_.sun;
    Vec3 toSun = features & Shader::kBanded ? Normalized(ShaderGlobals().GetVector(kToonLightDirection)) : Vec3(0);
    if (toSun == Vec3(0)) toSun = sun ? -sun->Owner().Forward() : kDefaultToSun;
    program.Set(Uniform::ToSun, Vec4(toSun, 0));
    program.Set(Uniform::SunColor, sun ? Shine(*sun, 1) : 1.0f - Vec4(air.ambient.r, air.ambient.g, air.ambient.b, 0));

    if (const Light* spot = lights_.spot) {
        program.Set(Uniform::SpotPlace, Vec4(spot->Owner().Position(), 1));
        program.Set(Uniform::SpotCone, Vec4(spot->Owner().Forward(), std::cos(glm::radians(spot->spotAngle) / 2)));
        program.Set(Uniform::SpotColor, Shine(*spot, 1 / spot->range));
    }
}

void Painter::SetMaterialValues(const Program& program, const Material& material) const {
    constexpr std::string_view kGreyness = "_R", kStrength = "_Strength";
    program.Set(Uniform::Tiling, Vec4(material.GetTextureScale(Material::kMainTexture),
                                      material.GetTextureOffset(Material::kMainTexture)));
    const unsigned features = material.Look().features;
    if (features & Shader::kGreying) program.Set(Uniform::Effect, Vec4(Clamp01(material.GetFloat(kGreyness))));
    if ((features & Shader::kWarping) && screenCopy_) {
        const float strength = material.HasProperty(kStrength) ? material.GetFloat(kStrength) : kDefaultWarp;
        program.Set(Uniform::Effect, Vec4(strength, 0, 1.0f / screenCopy_->Size()));
    }
}

void Painter::DrawTriangles(std::uint32_t firstIndex, std::uint32_t indexCount) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    const auto triangles = static_cast<int>(indexCount / 3);
    ++stats.drawCalls;
    stats.triangles += triangles;
    if (handOffTriangles_ == 0) return;
    trianglesSinceHandOff_ += triangles;
    if (trianglesSinceHandOff_ >= handOffTriangles_) HandOff();
}

void Painter::HandOff() {
    trianglesSinceHandOff_ = 0;
    if (handOffTriangles_ == 0) return glFlush();
    // Waits for the oldest piece before the next is begun, so that llvmpipe never holds more than a few at once.
    void*& slot = piecesInFlight_[oldestPiece_];
    if (const auto oldest = static_cast<GLsync>(slot)) {
        glClientWaitSync(oldest, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(oldest);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    oldestPiece_ = (oldestPiece_ + 1) % piecesInFlight_.size();
}

}  // namespace engine
