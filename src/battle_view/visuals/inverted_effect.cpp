/*
 * Sizes a camera and its quad together and renders the camera on request. `OnCreate` finds both,
 * `OnFrame` reapplies the size so that a changed m_Size takes effect, and `setRender` switches the
 * camera on for one render.
 */
#include "battle_view/visuals/inverted_effect.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "framework/game_client.h"

namespace torvi {

void InvertedEffect::Describe(engine::Schema<InvertedEffect>& schema) {
    schema.Optional("m_Size", &InvertedEffect::m_Size)
        .Optional("m_manualHeight", &InvertedEffect::m_manualHeight)
        .Operation("setRender", &InvertedEffect::setRender);
}

void InvertedEffect::OnCreate() {
    // Inactive children count too, because `setRender` leaves the camera's object inactive between
    // renders.
    m_Cam = GetInChildren<engine::Camera>(engine::Search::IncludeInactive);
    m_QuadObj = &engine::Require(GetInChildren<engine::MeshRenderer>(), "the rig's quad").Owner();
}

void InvertedEffect::OnFrame() {
    m_Cam->orthographicSize = m_Size;
    // A height of 640 and an m_Size of 2 give a scale of (1280, 1280, 2).
    m_QuadObj->SetLocalScale(engine::Vec3(m_manualHeight, m_manualHeight, 1) * m_Size);
}

void InvertedEffect::setRender() {
    engine::LogInfo("---------Render-------------");
    m_Cam->Owner().SetActive(true);
    m_Cam->Render();
    // The callback captures its own reference to the camera and does not use `this`.
    GameClient::Instance()->NextTick({m_Cam, [camera = m_Cam] { camera->Owner().SetActive(false); }});
}

}  // namespace torvi
