#pragma once

#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace torvi {

/// A small rig of a camera and a quad among its children, which renders one frame on request.
class InvertedEffect : public engine::Component {
public:
    static void Describe(engine::Schema<InvertedEffect>& schema);

    void setRender();

    bool m_binit = false;
    engine::Ref<engine::Camera> m_Cam;
    engine::Ref<engine::Object> m_QuadObj;
    float m_Size = 1;
    int m_manualHeight = 640;

private:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace torvi
