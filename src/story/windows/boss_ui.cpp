/*
 * Fills in the special stage's announcement on the first frame, then starts the countdown that
 * ends in its battle. The stage's record supplies the name on show.
 */
#include "story/windows/boss_ui.h"

#include "data/language/string_id_table.h"
#include "data/tables/story_tables.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "story/story_battle.h"
#include "story/story_flow.h"

namespace torvi {

void BossUI::Describe(engine::Schema<BossUI>& schema) {
    schema.Optional("timer", &BossUI::timer)
        .Required("titleLabel", &BossUI::titleLabel)
        .Required("stageNameLabel", &BossUI::stageNameLabel);
}

void BossUI::OnFirstFrame() {
    // The scan does not stop at a match, so of several the last would stand.
    for (const auto& [id, stage] : StageMgr::_infos()) {
        if (stage->stageNumber == kSpecialStage) _info = stage;
    }
    titleLabel->SetText(UIString("UI_特殊关卡"));
    // Without a record a general text id stands in.
    stageNameLabel->SetText(UIString(_info ? _info->stageName : "特殊关卡"));
    CountDownTime(timer);
}

void BossUI::enterFight() {
    EnterCurrentStage(this);
}

}  // namespace torvi
