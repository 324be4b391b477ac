#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class Camera;
class Material;
class MeshRenderer;
class Texture;
struct Shader;
}  // namespace engine

namespace torvi {

class PlayerRole;
class Role;

/// A district scene's start: its music and its window.
class City : public engine::Component {
public:
    static void Describe(engine::Schema<City>& schema);

    /// Fades the buildings whose names hold `buildName`.
    void changeBuildAlpha(std::string_view buildName);

    std::shared_ptr<engine::AudioClip> ac;

private:
    void OnFirstFrame() override;
};

/// The district camera: dragged to look around, tapped to send the avatar walking.
class CameraFollow : public engine::Component {
public:
    static void Describe(engine::Schema<CameraFollow>& schema);

    void SetViewFocus(const engine::Object& target);
    void ReachPos(const engine::Ref<engine::Object>&) {}
    bool IsOverUi_Android() const;
    /// The rectangle in which an orthographic camera of that size may move over a map of that size.
    static engine::Rect OrthographicCameraEdge(float RotationX, float CameraSize, float CamersY, float MapW,
                                               float MapH);

    engine::Ref<Role> role;
    engine::Ref<PlayerRole> m_rolePlayer;
    std::vector<engine::Ref<engine::Object>> lastColliderObject, colliderObject;
    engine::Vec3 offset{0};
    engine::Ref<engine::Object> player;
    float _alphaValue = 0.3f;
    engine::Vec3 _mouseDownPos{0};
    engine::Vec3 _mouseUpPos{0};
    engine::Ref<engine::Object> v_camera;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Object> m_line;
    float radius = 0.05f;
    float view_value = 0;
    float cameraMoveSpeed = 1.5f;
    bool ifCameraMove = false;
    float h = 0, v = 0;
    float distance = 4;
    float x = 0;
    engine::Vec3 vec{0};
    engine::Ref<PlayerRole> playRole;

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    /// Where a ray from the pointer meets the layer, at most 9999 away.
    std::optional<engine::Vec3> Hit(std::string_view layer) const;
    void Tap(engine::Vec3 point);
};

/// A building that turns see-through in a circle around the avatar.
class BuildTransparent : public engine::Component {
public:
    static constexpr std::string_view kShader = "Custom/MapBuilding";

    static void Describe(engine::Schema<BuildTransparent>& schema);

    void SetPlayerPos(bool isFirst);

    engine::Ref<engine::Object> m_playerCircle;
    const engine::Shader* m_targetShader = nullptr;
    float m_R = 400;
    float m_ratio = 0.4f;
    engine::Ref<engine::Camera> CityCamera;
    engine::Vec3 viewPos{0};
    engine::Ref<engine::MeshRenderer> _render;
    std::shared_ptr<engine::Texture> _mainTexture;
    engine::Color _startColor{0.7f, 0.7f, 0.7f, 1};

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    /// The avatar's drawn half width and height, taken once it is first drawn: it walks, but keeps its size.
    std::optional<engine::Vec2> figure_;
};

/// Switches how a material blends.
class Build : public engine::Component {
public:
    enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    static void Describe(engine::Schema<Build>&) {}

    static void SetMaterialRenderingMode(engine::Material& material, RenderingMode renderingMode);
};

}  // namespace torvi
