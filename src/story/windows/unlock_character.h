#pragma once

#include "framework/windows/ui_message_box.h"

namespace engine {
class Label;
}

namespace torvi {

/// Tells of what the first ending has unlocked.
class UnlockCharacter : public UIMessageBox {
public:
    static void Describe(engine::Schema<UnlockCharacter>& schema);

    void OnClickComfirm() { HideUI(); }
    void HideUI();

    engine::Ref<engine::Label> m_labelTitle, m_labelLine_1, m_labelLine_2, m_labelBtn;

private:
    void OnFirstFrame() override { InIt(); }
    void InIt();
};

}  // namespace torvi
