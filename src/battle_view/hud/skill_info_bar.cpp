/*
 * Shows a skill's name and hides it again after waitDuration. isShow guards both directions, so a
 * repeated show() or hide() does not restart the animation.
 */
#include "battle_view/hud/skill_info_bar.h"

#include "battle_view/hud/widget_effects.h"
#include "data/language/string_id_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/widgets/dynamic_ui.h"

namespace torvi {

void SkillInfoBar::Describe(engine::Schema<SkillInfoBar>& schema) {
    schema.Required("skillName", &SkillInfoBar::skillName);
}

void SkillInfoBar::setSkillName(const std::string& str) {
    skillName->SetText(UIStringOrText(str));
}

void SkillInfoBar::show() {
    if (isShow) return;
    StoppedAnimation(*this).play();
    // Reset here because a hide() from outside leaves the old time standing.
    currentTime = 0;
    isShow = true;
}

void SkillInfoBar::hide() {
    if (!isShow) return;
    StoppedAnimation(*this).reverse();
    isShow = false;
}

void SkillInfoBar::OnFrame() {
    if (!isShow) return;
    // Tested before the frame's time is added, so the banner closes on the frame after the sum
    // reaches waitDuration.
    if (currentTime >= waitDuration) {
        hide();
        currentTime = 0;
    } else {
        currentTime += engine::Time().Delta();
    }
}

}  // namespace torvi
