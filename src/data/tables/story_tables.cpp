/*
 * Fills the stage and dialogue tables from bare rows, with no section to pick out first. Each
 * reader copies the columns into a fresh record and returns the id found in them.
 */
#include "data/tables/story_tables.h"

#include "data/tables/table_reader.h"

namespace torvi {

void StageMgr::ParseJson(const engine::Json& rows) {
    ParseRows(_infos(), rows, [](const Columns& columns, StageInfo& row) {
        columns.Read("StageID", row.stageID)
            .Read("Difficulty", row.difficulty)
            .Read("StageNumber", row.stageNumber)
            .Read("StageLevel", row.stageLevel)
            .Read("Route", row.route)
            .Read("StageName", row.stageName)
            .Read("StageIcon", row.stageIcon)
            .Read("MonsterIcon", row.monsterIcon)
            .Read("EnemyList", row.enemyList)
            .Read("Scene", row.scene);
        return row.stageID;
    });
}

void DialogueMgr::ParseDialogueJson(const engine::Json& rows) {
    ParseRows(_infos(), rows, [](const Columns& columns, DialogueInfo& row) {
        // The column names have to match the data letter by letter, and they do not follow the
        // field names: this one ends in "Id" where the stages have "ID", and the image column is
        // "SpeakImage".
        columns.Read("DialogId", row.dialogID)
            .Read("Speaker", row.speaker)
            .Read("SpeakImage", row.speakerImage)
            .Read("Position", row.position)
            .Read("Content", row.content)
            .Read("CG", row.cg)
            .Read("Sound", row.sound);
        return row.dialogID;
    });
}

}  // namespace torvi
