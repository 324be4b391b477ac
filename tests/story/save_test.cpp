/*
 * Checks how the save and the settings travel between memory and the two preference texts,
 * PlayerInfo and SettingInfo. The persistence tests plant texts, restart, and compare the stored
 * result character by character, so field order and number format count as much as the values. The
 * last two tests work on the loaded save alone: how the party list takes its entries, and which
 * stage row follows from progress, game type and route.
 */
#include "battle/rules/character_data.h"
#include "data/language/string_id_table.h"
#include "data/tables/story_tables.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "framework/game_client.h"
#include "story/torvi_user_data.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using testing::ElementsAre;

/// A member record, as the text that is nested in the save's.
std::string Nested(std::string_view record) {
    // Escapes the quotes and wraps the record in quotes of its own: {"ID":"-1"} becomes
    // "{\"ID\":\"-1\"}". Backslashes are not escaped, so a record passed in must hold none.
    return '"' + engine::ReplaceAll(record, "\"", "\\\"") + '"';
}

// The entry under the key -1 in a new save. Attack elements are numbers and defence elements are
// strings, and the comparison with the stored text depends on that difference.
const std::string kPlaceholder =
    Nested(R"({"ID":"-1","BaseAtk":0,"BaseDef":0,"BaseHp":0,"BaseCritLevel":0,"Level":1,)"
           R"("ElementAtk":{"0":0,"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0},)"
           R"("ElementDef":{"0":"0","1":"0","2":"0","3":"0","4":"0","5":"0","6":"0","7":"0"},"fShieldValue":0.0,)"
           R"("nMaxAttackNum":0,"nMaxSkillNum":0,"nMaxOperateNum":0,"BaseSp":0,"MaxSp":0,"SPGain":0,)"
           R"("CurrentHP":0,"CurrentSP":0})");

const std::string kNewSave =
    R"({"UserID":"11111111","Characters":{"-1":)" + kPlaceholder +
    R"(},"Life":1,"AtckLevel":0,"DefLevel":0,"SpLevel":0,"HpLevel":0,"AttributeLevelUpPoint":0,"GameType":1,)"
    R"("GameState":0,"GameRoute":0,"GameLockState":0,"StageProgress":1,"LanguageType":0})";

// The member's numbers run from 11 to 22 and the save's own levels from 3 to 8, so two swapped
// fields would show up. ElementDef has nine entries, one more than the eight of the placeholder,
// so a longer list has to survive the round trip as well.
const std::string kPlayedSave =
    R"({"UserID":null,"Characters":{"2_1009":)" +
    Nested(
        R"({"ID":"2_1009","BaseAtk":11,"BaseDef":12,"BaseHp":13,"BaseCritLevel":14,"Level":1,)"
        R"("ElementAtk":{"0":1,"1":2,"2":3,"3":4,"4":5,"5":6,"6":7,"7":8},)"
        R"("ElementDef":{"0":"a","1":"b","2":"c","3":"d","4":"e","5":"f","6":"g","7":"h","8":"i"},"fShieldValue":2.5,)"
        R"("nMaxAttackNum":15,"nMaxSkillNum":16,"nMaxOperateNum":17,"BaseSp":18,"MaxSp":19,"SPGain":20,)"
        R"("CurrentHP":21,"CurrentSP":22})") +
    R"(},"Life":3,"AtckLevel":4,"DefLevel":5,"SpLevel":6,"HpLevel":7,"AttributeLevelUpPoint":8,"GameType":2,)"
    R"("GameState":1,"GameRoute":2,"GameLockState":1,"StageProgress":9,"LanguageType":1})";

class SaveTest : public support::GameDriver {
protected:
    static TorviUserData& Save() { return TorviUserData::Instance(); }
    static std::string Stored(std::string_view key) { return engine::Prefs().GetString(key); }

    // The texts have to be in place before Restart, since they are what the new run reads. The
    // bare Save() at the end asks for the instance, so a test can look at the stored texts
    // straight afterwards.
    void LaunchWith(std::string playerInfo,
                    std::string settingInfo = R"({"MusicValue":3,"MusicEffect":4,"LanguageType":1})") {
        engine::Prefs().SetString("PlayerInfo", std::move(playerInfo));
        engine::Prefs().SetString("SettingInfo", std::move(settingInfo));
        Restart();
        Save();
    }
};

TEST_F(SaveTest, TheFirstLaunchStoresANewSaveAndTheSystemsLanguage) {
    environment.systemLanguage = "Japanese";
    LaunchWith("", "");
    EXPECT_EQ(Stored("PlayerInfo"), kNewSave);
    EXPECT_EQ(Stored("SettingInfo"), R"({"MusicValue":0,"MusicEffect":0,"LanguageType":2})");
    EXPECT_EQ(UIString("name_1010"), "カイア");
    // The stored save does hold the entry -1, but Members() does not count it as part of the
    // party.
    EXPECT_TRUE(Save().Members().empty());
    EXPECT_FALSE(Save().TakeDamageNotice());
}

TEST_F(SaveTest, AStoredLanguageHoldsOverTheSystems) {
    environment.systemLanguage = "Japanese";
    // Number 7 stands for no known language, so the system's Japanese applies, while 0 and 1 win
    // over it. MusicValue is given as the string "3" here and must still be read as a number,
    // which the last check of this test shows.
    for (const auto& [number, code] : {std::pair(0, "chs"), {1, "en"}, {7, "jp"}}) {
        LaunchWith("", fmt::format(R"({{"MusicValue":"3","MusicEffect":4,"LanguageType":{}}})", number));
        EXPECT_EQ(GameClient::Instance()->m_strLanguage, code);
    }
    // A code such as "de", which is none of the three, is stored as language 0, the number that
    // gave "chs" above.
    Save().SetLanguage("de");
    EXPECT_EQ(Stored("SettingInfo"), R"({"MusicValue":3,"MusicEffect":4,"LanguageType":0})");
}

TEST_F(SaveTest, ASaveIsWrittenBackAsItWasRead) {
    // The text that is loaded differs from kPlayedSave in two places, a user ID and a member level
    // of 5. Neither is carried through: the text written back has null and level 1 again, which is
    // why it can be compared with kPlayedSave itself.
    LaunchWith(engine::ReplaceAll(engine::ReplaceAll(kPlayedSave, "null", "\"11111111\""), R"(\"Level\":1)",
                                  R"(\"Level\":5)"));
    // The key 2_1009 is split into slot 2 and character 1009.
    const PartyMember member = Save().Members().at(0);
    EXPECT_EQ(std::tuple(member.slot, member.characterId, member.data->BaseAtk, member.data->CurrentHP),
              std::tuple(2, 1009, 11, 21));
    EXPECT_EQ(std::tuple(Save().stageProgress, Save().SpLevel, Save().gameRoute),
              std::tuple(9, 6, GameRoute::RouteTwo));

    Save().UpdatePlayerInfo();
    EXPECT_EQ(Stored("PlayerInfo"), kPlayedSave);
}

TEST_F(SaveTest, ShortElementListsArePaddedOnLoading) {
    const auto data = std::make_shared<CharacterData>();
    // Split at the underscores, this gives "5", "" and "6". The empty entry in the middle keeps
    // its place, and loading adds five "0" to reach eight.
    data->SetElementDef("5__6");
    // An empty attack list goes through the same store and reload, and must not make the save
    // count as damaged.
    data->ElementAtk.clear();
    Save().AddCharacterInfo("1_2", data);
    Save().UpdatePlayerInfo();
    Restart();
    EXPECT_THAT(Save().Members().at(0).data->ElementDef, ElementsAre("5", "", "6", "0", "0", "0", "0", "0"));
}

TEST_F(SaveTest, ADamagedSaveIsKeptAsideAndNothingOfItIsLoaded) {
    // Each pair swaps a sound piece of kPlayedSave for a bad one. In turn: the end is cut off, a
    // field is absent, a whole number is a fraction, a nested value is null, a list is a number,
    // and two enums are out of range. The ElementAtk case moves the old object under "x", so the
    // nested text still parses and only the type is wrong.
    const std::pair<std::string_view, std::string_view> damages[] = {
        {R"("LanguageType":1})", ""},
        {R"("StageProgress":9,)", ""},
        {R"("Life":3)", R"("Life":3.5)"},
        {R"(\"CurrentSP\":22)", R"(\"CurrentSP\":null)"},
        {R"(\"ElementAtk\":{)", R"(\"ElementAtk\":7,\"x\":{)"},
        {R"("GameType":2)", R"("GameType":7)"},
        {R"("GameRoute":2)", R"("GameRoute":-1)"},
    };
    for (const auto& [good, bad] : damages) {
        const std::string damaged = engine::ReplaceAll(kPlayedSave, good, bad);
        LaunchWith(damaged);
        EXPECT_TRUE(TakeError("PlayerInfo")) << good;
        EXPECT_EQ(Stored("PlayerInfo"), kNewSave);
        EXPECT_EQ(Stored("PlayerInfoDamaged"), damaged);
        // Taking the notice also clears it, so the second call has to return false.
        EXPECT_TRUE(Save().TakeDamageNotice());
        EXPECT_FALSE(Save().TakeDamageNotice());
    }
    // By now the stored text is the new save, so another start finds no damage to report.
    Restart();
    EXPECT_FALSE(Save().TakeDamageNotice());
}

TEST_F(SaveTest, DamagedSettingsDoNotCostTheSave) {
    environment.systemLanguage = "Unknown";
    // Two of the three settings are absent, which is enough to reject the whole text: even
    // MusicValue goes back to 0. The system language "Unknown" ends up as number 1, English.
    LaunchWith(kPlayedSave, R"({"MusicValue":3})");
    EXPECT_TRUE(TakeError("SettingInfo"));
    EXPECT_EQ(Stored("SettingInfo"), R"({"MusicValue":0,"MusicEffect":0,"LanguageType":1})");
    EXPECT_EQ(Stored("SettingInfoDamaged"), R"({"MusicValue":3})");
    EXPECT_EQ(Save().stageProgress, 9);
    EXPECT_TRUE(Save().TakeDamageNotice());
}

TEST_F(SaveTest, AResetKeepsThePartyTheGameTypeAndTheLock) {
    LaunchWith(kPlayedSave);
    Save().InitPlayerInfo(true, 5);
    EXPECT_THAT(
        Stored("PlayerInfo"),
        testing::EndsWith(
            R"("Life":1,"AtckLevel":0,"DefLevel":0,"SpLevel":0,"HpLevel":0,"AttributeLevelUpPoint":0,)"
            R"("GameType":2,"GameState":0,"GameRoute":0,"GameLockState":1,"StageProgress":1,"LanguageType":1})"));
    // The kept member stays first and the entry -1 is added behind it.
    EXPECT_THAT(Save().getCharacterDatas().Keys(), ElementsAre("2_1009", "-1"));
}

TEST_F(SaveTest, ThePartyHoldsThreeAndKeepsItsOrder) {
    const auto first = std::make_shared<CharacterData>(), second = std::make_shared<CharacterData>();
    // A new save already holds the entry -1, which would otherwise show up among the keys compared
    // below.
    Save().clearCharacterDatas();
    for (const char* key : {"2_9", "1_8"}) Save().AddCharacterInfo(key, first);
    // 1_8 is there already and keeps its first data, 3_7 takes the last of the three places, and
    // 4_6 is refused with a log line.
    for (const char* key : {"1_8", "3_7", "4_6"}) Save().AddCharacterInfo(key, second);
    // An update replaces the data of a key that exists and adds nothing for one that does not. So
    // 2_9 now holds second while 5_5 is only logged, which leaves second, first, second.
    for (const char* key : {"2_9", "5_5"}) Save().UpdateCharacterData(key, second);
    EXPECT_THAT(Save().getCharacterDatas().Keys(), ElementsAre("2_9", "1_8", "3_7"));
    EXPECT_THAT(Save().getCharacterDatas().Values(), ElementsAre(second, first, second));
    EXPECT_TRUE(Logged("id = 4_6 添加失败"));
    EXPECT_TRUE(Logged("id = 5_5 不正确！！"));
}

TEST_F(SaveTest, TheStageFollowsProgressAndGameTypeAndInTheMiddleTheRoute) {
    // Each row reads ID, stage number, difficulty and route. Stage 4 differs by difficulty, stages
    // 5 and 7 by route, and stage 8 has route 0 only.
    for (const auto& [id, number, difficulty, route] : {std::tuple(41, 4, 1, 0),
                                                        {42, 4, 2, 0},
                                                        {51, 5, 1, 1},
                                                        {52, 5, 1, 2},
                                                        {71, 7, 1, 1},
                                                        {72, 7, 1, 2},
                                                        {81, 8, 1, 0}}) {
        StageInfo& stage = *StageMgr::_infos().Add(id, std::make_shared<StageInfo>());
        std::tie(stage.stageID, stage.stageNumber, stage.difficulty, stage.route) =
            std::tie(id, number, difficulty, route);
    }
    using enum GameType;
    Save().SetRoute(GameRoute::RouteTwo);
    // With route two chosen, progress 5 gives 52, yet 4 and 8 still find their rows of route 0.
    // Stage 6, for which no row is added above, and TimeAttack both come out as 1.
    for (const auto& [progress, type, id] : {std::tuple(4, NewGame, 41),
                                             {4, NewGameAdd, 42},
                                             {5, NewGame, 52},
                                             {7, NewGame, 72},
                                             {8, NewGame, 81},
                                             {6, NewGame, 1},
                                             {4, TimeAttack, 1}}) {
        Save().stageProgress = progress;
        Save().gameType = type;
        EXPECT_EQ(Save().GetCurrStageId(), id) << progress;
    }
    EXPECT_EQ(TorviUserData::GetStageInfo(5, 1, 1)->stageID, 51);
    // The lookup itself wants an exact match on number, difficulty and route, so route 2 finds
    // nothing at stage 8. Leaving the route out of account there is up to GetCurrStageId.
    EXPECT_FALSE(TorviUserData::GetStageInfo(8, 1, 2));
}

}  // namespace
}  // namespace torvi
