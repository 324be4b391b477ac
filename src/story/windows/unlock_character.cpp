/*
 * Fills a message box with four texts in the current language on its first frame and has itself
 * destroyed when the player confirms.
 */
#include "story/windows/unlock_character.h"

#include "data/language/string_id_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/windows/ui_system.h"

namespace torvi {

void UnlockCharacter::Describe(engine::Schema<UnlockCharacter>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("m_labelTitle", &UnlockCharacter::m_labelTitle)
        .Required("m_labelLine_1", &UnlockCharacter::m_labelLine_1)
        .Required("m_labelLine_2", &UnlockCharacter::m_labelLine_2)
        .Required("m_labelBtn", &UnlockCharacter::m_labelBtn)
        .Operation("OnClickComfirm", &UnlockCharacter::OnClickComfirm);
}

void UnlockCharacter::InIt() {
    m_labelTitle->SetText(UIString("UI_解锁新内容"));
    m_labelLine_1->SetText(UIString("UI_解锁可使用新人物"));
    m_labelLine_2->SetText(UIString("UI_已解锁新游戏模式"));
    m_labelBtn->SetText(UIString("UI_确定"));
}

// Both the button and outside callers end the box here. Treat the object as gone after this call
// and touch no member.
void UnlockCharacter::HideUI() {
    UISystem::Instance().DestroyMessageBox(this);
}

}  // namespace torvi
