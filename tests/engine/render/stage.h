/*
 * Gives rendering tests a fixed square view in which world x and y serve as picture coordinates:
 * SetUp starts the driver and places the camera, a test adds objects, Draw captures the screen,
 * and At looks up a colour in that capture.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/render_system.h"
#include "support/colors.h"
#include "support/driver.h"

namespace support {

/// A small screen on which an orthographic camera shows the square from -1 to 1 against black.
class Stage : public Driver {
protected:
    static constexpr int kSide = 200;

    void SetUp() override {
        // On a square screen the camera's half-height of 1 is also its half-width, so both axes
        // run from -1 to 1.
        screen = {kSide, kSide};
        Driver::SetUp();
        camera = SpawnJson(R"({"position": [0, 0, -5], "Camera": {"orthographic": true, "orthographicSize": 1}})")
                     ->Get<engine::Camera>();
    }

    engine::Ref<engine::MeshRenderer> AddMesh(std::string_view mesh, engine::Vec3 position, std::string_view shader,
                                              engine::Color color) {
        const auto renderer = engine::Object::Create()->Add<engine::MeshRenderer>();
        renderer->Owner().SetPosition(position);
        renderer->SetMesh(engine::Mesh::Find(mesh));
        renderer->GetMaterial().SetShader(shader);
        renderer->GetMaterial().SetMainColor(color);
        return renderer;
    }

    void Draw() { picture = GetEngine().Capture(); }
    /// The colour of the last picture at a place on the stage.
    engine::Color At(float x, float y) const {
        // Rows count from the top: (0, 0.5) is column 100, row 50. Both x = 1 and y = -1 give 200,
        // one past the last pixel, so keep inside those edges.
        return picture.At(engine::FloorToInt((x + 1) * kSide / 2), engine::FloorToInt((1 - y) * kSide / 2));
    }
    static engine::FrameStats Stats() { return engine::Shared<engine::RenderSystem>().Stats(); }

    engine::Ref<engine::Camera> camera;
    engine::Image picture;
};

}  // namespace support
