/*
 * Runs a district scene: its start, its camera, the fading of buildings before the avatar, and the
 * blend modes of materials. CameraFollow reads the pointer in each late frame and decides at
 * release whether the press was a tap, which sends the avatar walking, or only a drag, which has
 * been moving the camera meanwhile. BuildTransparent works apart from it and passes the avatar's
 * screen position and size to its building's shader in each frame.
 */
#include "world/city.h"

#include <algorithm>
#include <cmath>

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/environment.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_input.h"
#include "framework/audio_system.h"
#include "framework/windows/ui_system.h"
#include "world/map_ui.h"
#include "world/map_widgets.h"
#include "world/player_role.h"

namespace torvi {
namespace {

constexpr float kRayReach = 9999;
/// Taps are read at this height, which the districts give their ground.
constexpr float kTapHeight = -4;
constexpr float kAxisFactor = 1.2f, kTouchFactor = 0.08f;
constexpr float kFadedAlpha = 0.2f;

const engine::Pointer& Pointer() {
    return engine::Shared<engine::Input>().PrimaryPointer();
}

}  // namespace

void City::Describe(engine::Schema<City>& schema) {
    schema.Optional("ac", &City::ac);
}

void City::OnFirstFrame() {
    AudioSystem::PlayBGM(ac);
    MapMsgController::Instance().ShowSiteWindow();
    if (const auto map = UISystem::Instance().FindWindow<MapUI>()) UISystem::Instance().DestroyWindow(map);
}

void City::changeBuildAlpha(std::string_view buildName) {
    const auto builds = Owner().Find("Builds");
    if (!builds) return;
    for (const auto& build : builds->Children()) {
        // Matches any part of the name: "House1" also fades "House10", and an empty buildName
        // fades every child that has a renderer.
        if (build->Name().find(buildName) == std::string::npos) continue;
        const auto renderer = build->Get<engine::MeshRenderer>();
        if (!renderer) continue;
        engine::Material& material = renderer->GetMaterial();
        // The colour is read first so that only its alpha changes.
        engine::Color color = material.MainColor();
        color.a = kFadedAlpha;
        material.SetMainColor(color);
    }
}

void CameraFollow::Describe(engine::Schema<CameraFollow>& schema) {
    schema.Required("role", &CameraFollow::role)
        .Required("player", &CameraFollow::player)
        .Optional("cameraMoveSpeed", &CameraFollow::cameraMoveSpeed)
        .Optional("distance", &CameraFollow::distance);
}

void CameraFollow::OnFirstFrame() {
    v_camera = &Owner();
    if (player) SetViewFocus(*player);
    m_camera = Get<engine::Camera>();
    // This mask only limits what the camera draws. Hit builds its own mask, so rays still find the
    // "UI" layer.
    if (m_camera) m_camera->cullingMask = engine::LayerMask::All().Without(engine::LayerMask::Of({"nodes", "UI"}));
    playRole = engine::FindComponent<PlayerRole>();
}

// Only the target's x is used; the height stays and z depends on distance alone. With the camera
// at height 10 and distance 4, a target at (3, 0, 5) puts it at (3, 10, -4).
void CameraFollow::SetViewFocus(const engine::Object& target) {
    const engine::Vec3 position = Owner().Position();
    Owner().SetPosition({target.Position().x, position.y, -distance});
}

std::optional<engine::Vec3> CameraFollow::Hit(std::string_view layer) const {
    // A result therefore proves that m_camera is set, which OnLateFrame relies on when it projects
    // the point without a check of its own.
    if (!m_camera) return std::nullopt;
    const auto hit = engine::Shared<engine::PhysicsWorld>().Raycast(m_camera->ScreenRay(Pointer().position), kRayReach,
                                                                    engine::LayerMask::Of({layer}));
    if (!hit) return std::nullopt;
    return hit->point;
}

void CameraFollow::Tap(engine::Vec3 point) {
    engine::LogInfo("({}, {}, {})<_____________>{}", point.x, point.y, point.z,
                    player
                        ? fmt::format("({}, {}, {})", player->Position().x, player->Position().y, player->Position().z)
                        : std::string("None"));
    if (!role) return;
    role->StartFind(role->Owner().Position(), point);
    if (playRole) playRole->SendWalk();
}

void CameraFollow::OnLateFrame() {
    const engine::Pointer& pointer = Pointer();
    const engine::Input& input = engine::Shared<engine::Input>();
    // On a touch screen the button is down while a finger is: a drag goes on with the second finger when the first
    // is lifted, and ends with the last one.
    const bool fingerDown = std::ranges::any_of(input.Pointers(), [](const auto& p) { return p.touch && p.held; });
    if (engine::Shared<engine::UiInput>().IsPointerOverUi()) {
        // With the pointer over the interface, the map gives up its target. No drag can start
        // here, but one begun on the ground goes on until the release.
        if (const auto info = MapPlayerInfo::Instance(); info && info->targetGame) info->targetGame = nullptr;
        if (pointer.wentUp) ifCameraMove = fingerDown;
    } else {
        if (pointer.wentDown) {
            if (const auto hit = Hit("Ground")) {
                // Press and release are both projected from the same height, so the ground's
                // relief does not count as movement.
                _mouseDownPos = m_camera->WorldToViewport({hit->x, kTapHeight, hit->z});
            }
            ifCameraMove = true;
        }
        if (pointer.wentUp) {
            std::optional<engine::Vec3> hit = Hit("Ground");
            if (!hit) hit = Hit("UI");
            if (hit) {
                _mouseUpPos = m_camera->WorldToViewport({hit->x, kTapHeight, hit->z});
                // The points are compared in the view and not in the world, because a drag moves
                // the camera and can keep the same ground under the pointer. With radius 0.05, a
                // shift of (0.03, 0.02) is a tap and one of (0.06, 0) is not. The cut to two
                // components drops the depth.
                const engine::Vec2 moved = engine::Vec2(_mouseUpPos) - engine::Vec2(_mouseDownPos);
                if (glm::length(moved) <= radius) Tap(*hit);
            }
            ifCameraMove = fingerDown;
        }
    }
    if (!ifCameraMove || !v_camera) return;
    const float delta = engine::Time().Delta();
    h = input.Axis("Mouse X") * cameraMoveSpeed * delta * kAxisFactor;
    v = input.Axis("Mouse Y") * cameraMoveSpeed * delta * kAxisFactor;
    engine::Vec3 move(h, 0, v);
    // A touch replaces the mouse movement instead of adding to it. With speed 1.5 and a frame of
    // 0.02, a finger delta of 10 gives 10 * 1.5 * 0.02 * 0.08 = 0.024.
    if (const engine::Pointer* touch = input.FirstTouch()) {
        const engine::Vec2 moved = touch->delta * cameraMoveSpeed * delta * kTouchFactor;
        move = {moved.x, 0, moved.y};
    }
    // Subtracting moves the camera against the drag, so the ground seems to follow the pointer.
    // The height stays, as move has no y.
    v_camera->SetPosition(v_camera->Position() - move);
    // Ends the drag even if no wentUp was seen, once neither the button nor a finger is down.
    if (!pointer.held && !fingerDown) ifCameraMove = false;
}

bool CameraFollow::IsOverUi_Android() const {
    const engine::Pointer* first = engine::Shared<engine::Input>().FirstTouch();
    // True only in frames in which the first finger lands or moves; a finger resting on the
    // interface gives false.
    return first && (first->wentDown || first->delta != engine::Vec2(0)) &&
           engine::Shared<engine::UiInput>().IsPointerOverUi();
}

engine::Rect CameraFollow::OrthographicCameraEdge(float RotationX, float CameraSize, float CamersY, float MapW,
                                                  float MapH) {
    const engine::Screen& screen = engine::Shared<engine::Screen>();
    // w is the visible width and t the ground depth that the view covers, which grows with the
    // tilt. Size 5 on a 2:1 screen at 60 degrees gives w = 20 and t = 10 / 0.5 = 20; with CamersY
    // 4 and a map of 100 by 80 the result is {10, 6, 80, 60}. A map smaller than the view gives
    // negative sizes, and RotationX must stay below 90.
    const float w = 2 * CameraSize * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float t = 2 * CameraSize / std::cos(glm::radians(RotationX));
    return {w / 2, t / 2 - CamersY, MapW - w, MapH - t};
}

void BuildTransparent::Describe(engine::Schema<BuildTransparent>& schema) {
    schema.Required("m_playerCircle", &BuildTransparent::m_playerCircle)
        .Optional("m_R", &BuildTransparent::m_R)
        .Optional("m_ratio", &BuildTransparent::m_ratio);
}

void BuildTransparent::OnFirstFrame() {
    m_targetShader = engine::Shader::Find(kShader);
    if (const auto camera = engine::FindObject("m_CityCamera")) CityCamera = camera->Get<engine::Camera>();
    _render = Get<engine::MeshRenderer>();
    // Kept before SetPlayerPos changes the shader, which is then given this texture as its
    // _MainTex.
    if (_render) _mainTexture = _render->GetMaterial().MainTexture();
    _startColor = {0.7f, 0.7f, 0.7f, 1};
    if (m_playerCircle && m_targetShader) SetPlayerPos(true);
}

void BuildTransparent::OnFrame() {
    if (m_playerCircle && m_targetShader) SetPlayerPos(false);
}

// The first call switches the shader and sets all its values; later calls send what moves and
// otherwise only what has changed. Without a renderer or the city camera it does nothing.
void BuildTransparent::SetPlayerPos(bool isFirst) {
    if (!_render || !CityCamera) return;
    engine::Material& material = _render->GetMaterial();
    const engine::Vec3 screen = CityCamera->WorldToScreen(m_playerCircle->Position());
    // The avatar's drawn figure, head to feet, so that what stands before any part of it fades, and only that.
    if (!figure_) {
        if (const std::optional<engine::Bounds> drawn = engine::DrawnBoundsUnder(*m_playerCircle)) {
            const engine::Vec3 size = drawn->Size();
            // Half of the wider horizontal side, and the height above the object's position: a
            // size of (1, 2, 0.6) whose top is 2 above it gives (0.5, 2). Until something is
            // drawn, this is tried again on each call and the shader gets zeros.
            figure_ =
                engine::Vec2(std::max(size.x, size.z) / 2, std::max(drawn->max.y - m_playerCircle->Position().y, 0.0f));
        }
    }
    const engine::Vec4 figure(figure_.value_or(engine::Vec2(0)), 0, 0);
    if (isFirst) {
        material.SetShader(*m_targetShader);
        material.SetTexture("_MainTex", _mainTexture);
        material.SetColor("_Color", _startColor);
        material.SetVector("_circlePos", {screen.x, screen.y, screen.z, 0});
        material.SetVector("_figureSize", figure);
        material.SetFloat("_circleRadius", m_R);
        material.SetFloat("_ratio", m_ratio);
        return;
    }
    // With its depth, so that only what stands before the avatar fades.
    material.SetVector("_circlePos", {screen.x, screen.y, screen.z, 0});
    material.SetVector("_figureSize", figure);
    // Compared first, so that a radius changed at run time reaches the shader without being
    // written in every frame.
    if (material.GetFloat("_circleRadius") != m_R) material.SetFloat("_circleRadius", m_R);
    if (material.GetFloat("_ratio") != m_ratio) material.SetFloat("_ratio", m_ratio);
}

void Build::SetMaterialRenderingMode(engine::Material& material, RenderingMode renderingMode) {
    struct Mode {
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    Mode mode{};
    switch (renderingMode) {
        case RenderingMode::Opaque: mode = {1, 0, 1, false, false, false, -1}; break;
        case RenderingMode::Cutout: mode = {1, 0, 1, true, false, false, 2450}; break;
        case RenderingMode::Fade: mode = {5, 10, 0, false, true, false, 3000}; break;
        case RenderingMode::Transparent: mode = {1, 10, 0, false, false, true, 3000}; break;
        // A value outside the enum leaves the material untouched.
        default: return;
    }
    material.SetInt("_SrcBlend", mode.src);
    material.SetInt("_DstBlend", mode.dst);
    material.SetInt("_ZWrite", mode.zWrite);
    // All three keywords are set in every mode, since one left on by the previous mode would
    // otherwise stay. Each mode turns on one at most, and Opaque none.
    material.SetKeyword("_ALPHATEST_ON", mode.alphaTest);
    material.SetKeyword("_ALPHABLEND_ON", mode.alphaBlend);
    material.SetKeyword("_ALPHAPREMULTIPLY_ON", mode.premultiply);
    material.renderQueue = mode.queue;
}

}  // namespace torvi
