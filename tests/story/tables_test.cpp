// The story's tables against what its road takes for granted: a talk that names a missing line stalls, a missing stage
// row sends the battle to the first stage, and a character early in the table is the one who joins at the third stage.

#include <map>
#include <set>

#include "battle/rules/character_data.h"
#include "data/tables/character_tables.h"
#include "data/tables/story_tables.h"
#include "engine/core/text.h"
#include "story/story_fixture.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"

namespace torvi {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

using StoryTables = StoryTest;

/// Every talk that the story can open, by what the save calls for.
std::set<std::vector<std::string>> Talks() {
    std::set<std::vector<std::string>> talks{engine::Split(kOpeningTalk, '|')};
    TorviUserData& save = TorviUserData::Instance();
    const auto resume = [&talks](Arrival arrival) {
        ResumeStory(arrival);
        UISystem& windows = UISystem::Instance();
        if (const auto talk = windows.FindWindow<TalkUI>()) {
            talks.insert(talk->talkIdList);
            windows.DestroyWindow(talk);
        }
        if (const auto track = windows.FindWindow<StageUI>()) windows.DestroyWindow(track);
    };
    for (const GameType type : {GameType::NewGame, GameType::NewGameAdd}) {
        for (int progress = 1; progress <= kStoryComplete; ++progress) {
            for (const Arrival arrival : {Arrival::FromMenu, Arrival::FromBattle}) {
                save.gameType = type;
                save.stageProgress = progress;
                resume(arrival);
            }
        }
    }
    // Any of the three may be the one who catches up before the third stage.
    constexpr int kJoiners[] = {1010, 1009, 1011};
    save.stageProgress = 3;
    for (const int joiner : kJoiners) {
        save.clearCharacterDatas();
        int slot = 0;
        for (const int member : kJoiners) {
            if (member != joiner) JoinParty(++slot, member);
        }
        resume(Arrival::FromBattle);
    }
    return talks;
}

TEST_F(StoryTables, EveryTalkHasItsLinesAndOpensOnAPictureOfItsOwn) {
    const std::set<std::vector<std::string>> talks = Talks();
    // The opening, three before stages, the special stage's, the two endings, and the words of each who may join.
    ASSERT_EQ(talks.size(), 10u);
    std::set<std::string> shown{"S-1", "S-2"};
    for (const std::vector<std::string>& talk : talks) {
        for (const std::string& id : talk) {
            EXPECT_TRUE(DialogueMgr::GetInfoById(id)) << id;
            shown.insert(id);
        }
        if (const auto first = DialogueMgr::GetInfoById(talk.front())) {
            EXPECT_NE(first->cg, "0") << talk.front();
        }
    }
    std::map<std::string, std::vector<std::string>> rowsOfPicture;
    std::vector<std::string> neverShown;
    for (const auto& [id, line] : DialogueMgr::_infos()) {
        if (line->cg != "0") rowsOfPicture[line->cg].push_back(id);
        if (!shown.contains(id)) neverShown.push_back(id);
    }
    EXPECT_THAT(neverShown, IsEmpty());
    // A picture in two rows is faded in twice, so the one before it is lost.
    for (const auto& [picture, rows] : rowsOfPicture) EXPECT_EQ(rows.size(), 1u) << picture;
}

TEST_F(StoryTables, EveryStageOfBothGamesAndRoutesHasItsOwnRow) {
    using enum GameType;
    for (const auto& [type, difficulty, lastStage] : {std::tuple(NewGame, 1, 8), {NewGameAdd, 2, kSpecialStage}}) {
        for (int progress = 1; progress <= lastStage; ++progress) {
            for (const GameRoute route : {GameRoute::RouteOne, GameRoute::RouteTwo}) {
                Save().gameType = type;
                Save().stageProgress = progress;
                Save().SetRoute(route);
                const auto stage = StageMgr::GetInfoById(Save().GetCurrStageId());
                ASSERT_TRUE(stage);
                const bool routed = progress >= 5 && progress <= 7;
                EXPECT_EQ(std::tuple(stage->stageNumber, stage->difficulty, stage->route),
                          std::tuple(progress, difficulty, routed ? static_cast<int>(route) : 0))
                    << "progress " << progress << " in the game of difficulty " << difficulty;
            }
        }
    }
    // The battle's guides are tied to these two.
    for (const int id : {1, 2}) {
        EXPECT_EQ(StageMgr::GetInfoById(id)->stageNumber, id);
        EXPECT_EQ(StageMgr::GetInfoById(id)->difficulty, 1);
    }
}

TEST_F(StoryTables, TheSelectableCharactersLeadTheTableAndCanCastTheirSkills) {
    constexpr int kSkillCost = 10000;
    std::vector<int> firstThree;
    for (const auto& [id, row] : CharacterInfoMgr::_Infos()) {
        if (row->charaid != kLockedCharacter && firstThree.size() < 3) firstThree.push_back(row->charaid);
    }
    EXPECT_THAT(firstThree, UnorderedElementsAre(1010, 1009, 1011));
    for (const int id : {1010, 1009, 1011, kLockedCharacter}) {
        const std::shared_ptr<CharacterData> data = CharacterInfoMgr::getCharacterData(id);
        ASSERT_TRUE(data) << id;
        EXPECT_EQ(data->ElementDef.size(), 8u) << id;
        EXPECT_EQ(data->MaxSp, kSkillCost) << id;
    }
}

}  // namespace
}  // namespace torvi
