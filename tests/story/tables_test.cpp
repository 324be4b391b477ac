// The story's tables against what its road takes for granted: a talk that names a missing line stalls, a missing stage
// row sends the battle to the first stage, and a character early in the table is the one who joins at the third stage.

#include <bit>
#include <map>
#include <set>

#include <fmt/ranges.h>

#include "battle/rules/character_data.h"
#include "data/language/language_system.h"
#include "data/language/string_id_table.h"
#include "data/tables/character_tables.h"
#include "data/tables/story_tables.h"
#include "engine/core/text.h"
#include "framework/game_client.h"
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

TEST_F(StoryTables, OnTheRoadOnlyThePartyAndThoseItMeetsSpeakAndNoLineNamesAnAbsentMember) {
    // Never in the party: the chronicle, and those whom the party meets on the way.
    const std::set<std::string> voicesOfTheRoad = {"speaker_chronicle", "speaker_old_dog", "speaker_belfry_goat",
                                                   "speaker_school_bell", "name_201"};
    std::map<int, std::string> names;
    std::vector<int> everyone, free;
    for (const auto& [id, row] : CharacterInfoMgr::_Infos()) {
        names[row->charaid] = row->name;
        everyone.push_back(row->charaid);
        if (row->charaid != kLockedCharacter) free.push_back(row->charaid);
        EXPECT_FALSE(voicesOfTheRoad.contains(row->name)) << row->name;
    }
    // Two of those who are free in a new game, who meet the third before the third stage; three of all in New Game+.
    std::vector<std::pair<GameType, std::vector<int>>> parties;
    const auto choose = [&parties](GameType type, const std::vector<int>& from, std::size_t size) {
        for (unsigned mask = 0; mask < 1u << from.size(); ++mask) {
            if (static_cast<std::size_t>(std::popcount(mask)) != size) continue;
            std::vector<int> party;
            for (std::size_t i = 0; i < from.size(); ++i) {
                if (mask & 1u << i) party.push_back(from[i]);
            }
            parties.emplace_back(type, party);
        }
    };
    choose(GameType::NewGame, free, 2);
    choose(GameType::NewGameAdd, everyone, TorviUserData::kPartySize);
    ASSERT_EQ(parties.size(), 3u + 4u);

    struct Heard {
        std::string line, where;
        std::set<int> party;
    };
    std::vector<Heard> heard;
    TorviUserData& save = TorviUserData::Instance();
    UISystem& windows = UISystem::Instance();
    for (const auto& [type, picked] : parties) {
        for (const GameRoute route : {GameRoute::RouteOne, GameRoute::RouteTwo}) {
            save.clearCharacterDatas();
            for (std::size_t i = 0; i < picked.size(); ++i) JoinParty(static_cast<int>(i) + 1, picked[i]);
            save.gameType = type;
            save.gameRoute = route;
            // A new game's road ends in the first ending, before the special stage; New Game+ ends in both.
            const int last = type == GameType::NewGameAdd ? kStoryComplete : kSpecialStage;
            for (int progress = 3; progress <= last; ++progress) {
                save.stageProgress = progress;
                ResumeStory(Arrival::FromBattle);
                std::set<int> party;
                for (const PartyMember& member : save.Members()) party.insert(member.characterId);
                if (const auto talk = windows.FindWindow<TalkUI>()) {
                    std::vector<std::string> lines = talk->talkIdList;
                    if (std::ranges::find(lines, "4-2-4") != lines.end()) lines.insert(lines.end(), {"S-1", "S-2"});
                    for (const std::string& line : lines) {
                        heard.push_back({line,
                                         fmt::format("{} before stage {}, route {}", fmt::join(picked, "+"), progress,
                                                     static_cast<int>(route)),
                                         party});
                    }
                    windows.DestroyWindow(talk);
                }
                if (const auto track = windows.FindWindow<StageUI>()) windows.DestroyWindow(track);
            }
        }
    }
    ASSERT_FALSE(heard.empty());

    for (const Heard& each : heard) {
        const auto row = DialogueMgr::GetInfoById(each.line);
        ASSERT_TRUE(row) << each.line;
        // The route buttons show only their words.
        if (each.line.starts_with("S-")) continue;
        const bool member = std::ranges::any_of(each.party, [&](int id) { return names[id] == row->speaker; });
        // The party meets the keeper at the top of the tower, whether or not he has fought in it.
        const bool keeperAtTheTop = each.line.starts_with("E") && row->speaker == names[kLockedCharacter];
        EXPECT_TRUE(member || keeperAtTheTop || voicesOfTheRoad.contains(row->speaker))
            << row->speaker << " speaks " << each.line << ", " << each.where;
    }
    for (const char* language : {"chs", "en", "jp"}) {
        GameClient::Instance()->SetLang(language);
        LanguageSystem::Instance()->ReInit();
        for (const Heard& each : heard) {
            const std::string text = UIString(DialogueMgr::GetInfoById(each.line)->content);
            for (const auto& [id, name] : names) {
                if (!each.party.contains(id)) {
                    EXPECT_FALSE(text.find(UIString(name)) != std::string::npos)
                        << language << ": " << each.line << " names " << UIString(name) << ", " << each.where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace torvi
