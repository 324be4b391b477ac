#pragma once

#include <string>

#include "data/tables/table.h"

namespace torvi {

/// One battle of the story.
struct StageInfo {
    int stageID = 0;
    int difficulty = 0;   ///< 1 in a new game, 2 in New Game+
    int stageNumber = 0;  ///< the story progress at which it is fought
    int route = 0;
    std::string stageName;  ///< a string id
    std::string stageIcon;
    std::string monsterIcon;
    int stageLevel = 0;
    std::string enemyList;  ///< read by `ParseEnemyGroups`
    std::string scene;
};

class StageMgr : public TableManager<int, StageInfo> {
public:
    static void ParseJson(const engine::Json& rows);
};

/// One line of a talk.
struct DialogueInfo {
    std::string dialogID;
    std::string speaker;  ///< a string id
    std::string speakerImage;
    int position = 0;     ///< where the speaker stands: 0 nowhere, 1 left, 2 right, 3 centre
    std::string content;  ///< a string id
    std::string cg;
    std::string sound;
};

class DialogueMgr : public TableManager<std::string, DialogueInfo> {
public:
    static void ParseDialogueJson(const engine::Json& rows);
};

}  // namespace torvi
