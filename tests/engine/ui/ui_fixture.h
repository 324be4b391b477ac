#pragma once

#include "engine/render/camera.h"
#include "engine/ui/ui_input.h"
#include "support/driver.h"

namespace engine {

/// An empty interface on a screen with two design units to a pixel.
class UiFixture : public support::Driver {
protected:
    void SetUp() override {
        screen = {960, 540};
        Driver::SetUp();
        camera = SpawnJson(R"({"layer": "UI", "UiRoot": {}, "children": [{"name": "Camera", "UiCamera": {}}]})")
                     ->GetInChildren<Camera>();
        camera->clear = Camera::Clear::Color;
    }

    Ref<Object> Open(std::string_view json) { return SpawnJson(json, &camera->Owner()); }

    template <class T>
    Ref<T> Find(std::string_view nameOrPath) {
        return FindUi(nameOrPath)->Get<T>();
    }

    /// The pixel at a place given in design units.
    static Vec2 At(float x, float y) { return Vec2(480, 270) + Vec2(x, y) / 2.0f; }

    static std::string NameAt(float x, float y) {
        const Ref<Object> hit = Shared<UiInput>().HitAt(At(x, y));
        return hit ? hit->Name() : "";
    }

    Ref<Camera> camera;
};

}  // namespace engine
