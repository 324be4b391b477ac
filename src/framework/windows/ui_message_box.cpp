/*
 * Runs a box's life from showing to answering. Show works only for the top box, and runs OnCreated
 * again whenever a closed box uncovers this one.
 */
#include "framework/windows/ui_message_box.h"

#include "engine/scene/scene.h"
#include "framework/windows/ui_system.h"

namespace torvi {

void UIMessageBox::Describe(engine::Schema<UIMessageBox>& schema) {
    schema.Operation("Cancel", &UIMessageBox::Cancel)
        .Operation("Confirm", &UIMessageBox::Confirm)
        .Operation("Return", &UIMessageBox::Return);
}

void UIMessageBox::Create() {
    UILayer::Create();
    Show();
}

void UIMessageBox::OnXboxKey(const KeyEvent& event) {
    if (event.key != XboxKeyCode::A || !event.pressDown) return;
    selected() ? UILayer::OnXboxKey(event) : Confirm();
}

bool UIMessageBox::isTopMessageBox() const {
    return UISystem::Instance().TopMessageBox() == this;
}

void UIMessageBox::Show() {
    if (!isTopMessageBox()) return;
    setHide(false);
    OnCreated();
}

void UIMessageBox::Answer(int result) {
    // Held in a local, because DestroyMessageBox can destroy this object before the callback runs.
    const engine::Callback<int> callback = std::exchange(m_pfunCallback, nullptr);
    UISystem::Instance().DestroyMessageBox(this);
    callback(result);
}

}  // namespace torvi
