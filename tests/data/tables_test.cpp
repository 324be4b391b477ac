/*
 * Feeds rows of consecutive numbers through the local and the server parser and reads the fields
 * back in column order, so a field taken from the wrong column breaks the count. The column lists
 * and row builders at the top serve both routes, and DownloadAll sends each server table in a
 * reply of its own. The later tests cover what happens to stored, repeated and malformed rows, and
 * what is derived from rows once they are stored.
 */
#include "battle/rules/battle_command.h"
#include "battle/rules/character_data.h"
#include "data/tables/battle_tables.h"
#include "data/tables/character_tables.h"
#include "data/tables/equipment_tables.h"
#include "data/tables/item_tables.h"
#include "data/tables/post_tables.h"
#include "data/tables/story_tables.h"
#include "data/tables/table_sources.h"
#include "data/tables/world_tables.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::Json;
using engine::Require;
using testing::ElementsAre;

/// A row whose columns hold consecutive numbers, as strings, so that each field shows which column it was read from.
Json Numbered(std::string_view columns, int first = 1) {
    // The values are text, so reading a numeric field also tests its conversion. "A B" with first
    // 5 gives A "5" and B "6".
    Json row;
    for (const std::string& column : engine::Split(columns, ' ')) row.Set(column, std::to_string(first++));
    return row;
}

/// Whether the fields, of any type, hold consecutive numbers.
template <class... Fields>
testing::AssertionResult CountFrom(int first, const Fields&... fields) {
    // The fold over the comma operator runs from left to right, which keeps first++ in step with
    // the fields. Both sides are compared as text, so the integer 3 and the string "3" count as
    // equal.
    std::string actual, expected;
    ((actual += fmt::format("{} ", fields), expected += fmt::format("{} ", first++)), ...);
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the fields hold " << actual;
}

// Nested calls build a reply from the inside out, one level of braces for each call.
Json Keyed(std::string_view name, Json row) {
    return Json::Object({{name, std::move(row)}});
}

// The parser expects the rows three levels down: content, then the name of the table, then
// "table".
void Download(std::string_view name, Json table) {
    ParseServerTable(Keyed("content", Keyed(name, Keyed("table", std::move(table)))));
}

// The position of a column is the number its field must hold, so these lists and the CountFrom
// calls have to change together. A column inserted in the middle raises each number after it by
// one.
constexpr std::string_view kCharacter =
    "CharaID CharaName CharaTitle CharaResource CommandTimes Attack ActiveSkill PassiveSkill ElementDef CharaAtk "
    "CharaDef CharaHP CharaCritLevel CharaAtkGrowth CharaDefGrowth CharaHPGrowth CharaCritLevelGrowth BaseSP MaxSP";
constexpr std::string_view kMonster =
    "MonsterID MonsterName MonsterResource CommandList PassiveSkill MonsterAtk MonsterDef MonsterHP MonsterCritLevel "
    "MonsterAtkGrowth MonsterDefGrowth MonsterHPGrowth MonsterCritLevelGrowth ExpRate CoinRate ElementDef NormalAttack "
    "SpecialAttack";
// Two fields have names unlike their columns: EffectRemove, the 12th, fills effectRemoveCondition,
// and OverlayType, the 15th, fills calculateType.
constexpr std::string_view kEffect =
    "EffectID EffectName EffectIcon EffectDesc EffectProp EffectDuration EffectTiming EffectConditionTarget "
    "EffectCondition EffectRemoveTiming EffectRemoveTarget EffectRemove EffectTarget EffectType OverlayType "
    "EffectValue";
constexpr std::string_view kStage =
    "StageID Difficulty StageNumber StageLevel Route StageName StageIcon MonsterIcon EnemyList Scene";
constexpr std::string_view kDialogue = "DialogId Speaker SpeakImage Position Content CG Sound";
constexpr std::string_view kItem = "ItemID ItemName ItemRank ItemType";
constexpr std::string_view kQuest =
    "QuestID QuestName QuestChapter QuestType QuestRank QuestDuration QuestIcon QuestReward";
constexpr std::string_view kAwakening =
    "PostCharaAwakeID PostCharaAwakeLevel PostCharaAwakeMaterials PostCharaAwakeSkill";

// Each @ becomes the prefix, so "CMDCard" gives CMDCardID, CMDCardUncapRank and so on. There are
// eight columns: a first of 100 fills 100 to 107.
Json UncapStage(const std::string& prefix, int first) {
    return Numbered(engine::ReplaceAll(
                        "@ID @UncapRank @UncapMaterials @UncapUpgrade @AtkGrowth @DefGrowth @HPGrowth @CritLevelGrowth",
                        "@", prefix),
                    first);
}

/// A card or an order with the id `first`, and uncap stages that count from 100 and 200.
Json Equipment(const std::string& prefix, int first, std::initializer_list<int> stages) {
    // An order has 8 columns before the shared nine and a card has 13, so counting from 1 an order
    // ends at 17 and a card at 22. Columns without @ have the same name in both kinds.
    const std::string_view own = prefix == "Order"
                                     ? "@ID @Set @Name @Icon @Rank ExtraElementDef DMGRateBoost DMGRateBoostType"
                                     : "@ID @Type @Number @Name @Icon @Rank @Element CommandID DamageElement "
                                       "ExtraDamage DMGRateBoost DMGRateBoostType ExtraEffect";
    const std::string columns =
        std::string(own) + " @Atk @Def @HP @CritLevel @AtkGrowth @DefGrowth @HPGrowth @CritLevelGrowth @Decomposed";
    Json row = Keyed(prefix, Numbered(engine::ReplaceAll(columns, "@", prefix), first));
    Json uncap;
    for (const int stage : stages) uncap.Set(std::to_string(stage), UncapStage(prefix, stage * 100));
    // Without stages the row has no "Uncap" key at all, rather than an empty one. Card 2 takes
    // this path and must end up with an uncapMax of 0.
    if (!uncap.IsUnset()) row.Set("Uncap", uncap);
    return row;
}

/// Every table of the server, each with a row of the id 1.
void DownloadAll() {
    const auto one = [](std::string_view columns) { return Keyed("1", Numbered(columns)); };
    // Three columns are filled from first, so breaks(7) holds 7, 8 and 9.
    const auto breaks = [](int first) { return Keyed("1", Numbered("Rank UncapRank LevelMax", first)); };
    // Some tables take the id from the key and not from a column. The map row counts from 2
    // because its key supplies the 1, and the postlevel and postchara rows are found under 1
    // although their columns start at 5. The three level tables give their value as "10", 20 and "
    // 30 ", so text, a number and padded text must all be read.
    const Json tables = Json::Object({
        {"battlecommand", Keyed("999999", Json::Object({{"CommandID", 1}, {"BaseDMGRate", "2.5"}}))},
        {"character", one(kCharacter)},
        {"cmdcard", Json::Object({{"a", Equipment("CMDCard", 1, {1, 2})}, {"b", Equipment("CMDCard", 2, {})}})},
        {"order", Json::Object({{"a", Equipment("Order", 1, {1, 2})}, {"b", Equipment("Order", 2, {2})}})},
        {"item", one(kItem)},
        {"expitem", one("ItemID ItemName ItemRank ApplyType Exp")},
        {"uncapitem", one("ItemID ItemName ItemRank ApplyType")},
        {"map", Keyed("north", Keyed("1", Numbered("DistrictName WorldMap UnlockedCondition", 2)))},
        {"monster", one(kMonster)},
        {"characterlevel", Keyed("1", "10")},
        {"orderLevel", Keyed("1", 20)},
        {"cmdcardLevel", Keyed("1", " 30 ")},
        {"uncap", Json::Object({{"3", breaks(7)}, {"1", breaks(1)}, {"2", breaks(4)}})},
        {"quest", one(kQuest)},
        {"dialogue", one(kDialogue)},
        {"characterinfo", one("ID Name Height Weight Birthday BloodType Weapon Interest Backstory")},
        {"rolelevel", Keyed("any", Numbered("RoleLevel RoleExp QuestLimit"))},
        {"stage", one(kStage)},
        {"extraeffect", one(kEffect)},
        {"gatchagoods", Keyed("any", Numbered("ID GatchaTimes Currency Price Limit"))},
        {"posts", one("PostReplyID PostReplyType NickName PosterIcon PostPicture PostReplyContent")},
        {"postquest", one("Unused PostQuestTime PostQuestCondition PostQuestLevel PostQuestLowReward "
                          "PostQuestMiddleReward PostQuestHighReward")},
        {"postlevel", Keyed("1", Numbered("PostLevel PostTeam PostLevelExp PostLevelUnlocked", 5))},
        {"postcharaskill", one("PostCharaSkillID PostCharaSkillDescription")},
        {"postcharaawake", Keyed("9", one(kAwakening))},
        {"postchara", Keyed("1", Numbered("PostCharaID PostCharaName PostCharaAddition PostCharaSkill", 5))},
        {"postability", one("ID Name")},
    });
    // Each table needs its own reply, because the parser takes no more than one table from a
    // reply.
    for (const std::string_view name : kServerTableNames) Download(name, tables[name]);
}

// This suits managers with numeric ids. Dialogue lines and commands are looked up by the text "1"
// and call Require themselves.
template <class Manager>
const auto& First() {
    return Require(Manager::GetInfoById(1), "the row");
}

using TablesTest = support::GameDriver;

TEST_F(TablesTest, LocalAssetsFillTheTablesThatTheyAreNamedAfter) {
    // The last pair, "stage" in lower case, must be passed over. Taken for "Stage", its row would
    // make the parser throw for want of the stage columns.
    for (const auto& [name, columns] :
         {std::pair("Character", kCharacter),
          {"Stage", kStage},
          {"Dialogue", kDialogue},
          {"Monster", kMonster},
          {"ExtraEffect", kEffect},
          {"Command", "CommandID CommandName Animation BaseDamage BaseDMGRate DamageElement ExtraEffect"},
          {"stage", "Nonsense"}}) {
        ParseLocalTable(name, Json::Array({Numbered(columns)}));
    }
    const auto& c = First<CharacterInfoMgr>();
    EXPECT_TRUE(CountFrom(1, c.charaid, c.name, c.charaTitle, c.charaResource, c.commandtimes, c.attacks, c.activeskill,
                          c.passiveskill, c.elementdef, c.CharacterAtk, c.def, c.hp, c.critlevel, c.atkGrowth,
                          c.defGrowth, c.hpGrowth, c.critLevelGrowth, c.baseSp, c.maxSp));
    const auto& s = First<StageMgr>();
    EXPECT_TRUE(CountFrom(1, s.stageID, s.difficulty, s.stageNumber, s.stageLevel, s.route, s.stageName, s.stageIcon,
                          s.monsterIcon, s.enemyList, s.scene));
    const auto& d = Require(DialogueMgr::GetInfoById("1"), "the line");
    EXPECT_TRUE(CountFrom(1, d.dialogID, d.speaker, d.speakerImage, d.position, d.content, d.cg, d.sound));
    const auto& m = First<MonsterMgr>();
    EXPECT_TRUE(CountFrom(1, m.monsterID, m.monsterName, m.monsterResource, m.commandList, m.passiveSkill, m.monsterAtk,
                          m.monsterDef, m.monsterHP, m.monsterCritLevel, m.monsterAtkGrowth, m.monsterDefGrowth,
                          m.monsterHPGrowth, m.monsterCritLevelGrowth, m.expRate, m.coinRate, m.elementDef,
                          m.normalAttack, m.specialAttack));
    const auto& e = First<ExtraeffectMgr>();
    EXPECT_TRUE(CountFrom(1, e.effectID, e.effectName, e.effectIcon, e.effectDesc, e.effectProp, e.effectDuration,
                          e.effectTiming, e.effectConditionTarget, e.effectCondition, e.effectRemoveTiming,
                          e.effectRemoveTarget, e.effectRemoveCondition, e.effectTarget, e.effectType, e.calculateType,
                          e.effectValue));
    const auto& k = Require(CommandMgr::GetInfoById("1"), "the command");
    EXPECT_TRUE(CountFrom(1, k.commandID, k.commandName, k.animation, k.baseDamage, k.baseDMGRate, k.damageElement,
                          k.extraEffect));

    EXPECT_FALSE(StageMgr::GetInfoById(2));
    // Command ids are compared as text, so "01" doesn't find the command "1", though both would be
    // equal as numbers.
    EXPECT_FALSE(CommandMgr::GetInfoById("01"));
}

TEST_F(TablesTest, TheDownloadFillsTheTablesOfPlayersQuestsAndItems) {
    DownloadAll();
    // The row sits under the key 999999 but holds a CommandID of 1. Finding it here shows that
    // this table goes by the key.
    EXPECT_EQ(BattlecommandMgr::GetInfoById(999999)->BaseDMGRate, 2.5);
    const auto& p = First<CharacterMoreInfoMgr>();
    EXPECT_TRUE(
        CountFrom(1, p.id, p.name, p.height, p.weight, p.birthday, p.bloodType, p.weapon, p.interest, p.backstory));
    const auto& r = First<RoleLevelMgr>();
    EXPECT_TRUE(CountFrom(1, r.roleLevel, r.roleExp, r.questLimit));
    EXPECT_EQ(std::tuple(CharacterInfoMgr::levelInfoDic().At(1), CharacterInfoMgr::eqlevelInfoDic().At(1),
                         CharacterInfoMgr::cardlevelInfoDic().At(1)),
              std::tuple(10, 20, 30));
    // The download lists the keys as 3, 1, 2, and the list must still come out in the order 1, 2,
    // 3.
    EXPECT_THAT(CharacterInfoMgr::breakLevelList(),
                ElementsAre(ElementsAre(1, 2, 3), ElementsAre(4, 5, 6), ElementsAre(7, 8, 9)));

    const auto& q = First<QuestMgr>();
    EXPECT_TRUE(CountFrom(1, q.moudleId, q.questName, q.questChapter, q.questType, q.questRank, q.questDuration,
                          q.questIcon, q.questReward));
    const auto& d = First<MapMgr>();
    EXPECT_TRUE(CountFrom(1, d.id, d.name, d.worldMap, d.unlockedCondition));
    // The single event point equals the number in the WorldMap column, which is 3 as that row
    // counts from 2.
    EXPECT_THAT(d.eventPointList, ElementsAre(3));

    const auto& n = *ItemMgr::_normalInfos().At(1);
    EXPECT_TRUE(CountFrom(1, n.id, n.name, n.rank, n.type));
    const auto& x = *ItemMgr::_expInfos().At(1);
    EXPECT_TRUE(CountFrom(1, x.id, x.name, x.rank, x.applyType, x.exp));
    const auto& u = *ItemMgr::_unCapInfos().At(1);
    EXPECT_TRUE(CountFrom(1, u.id, u.name, u.rank, u.applyType));
    // The uncap item row has no column for applyRank, so it must follow the rank, here 3.
    EXPECT_EQ(u.applyRank, u.rank);
}

TEST_F(TablesTest, TheDownloadFillsCardsAndOrdersWithTheUncapStagesThatTheyHave) {
    DownloadAll();
    const auto& c = First<CardMgr>();
    EXPECT_TRUE(CountFrom(1, c.cmdCardID, c.cmdCardType, c.cmdCardNumber, c.cmdCardName, c.cmdCardIcon, c.cmdCardRank,
                          c.cmdCardElement, c.commandID, c.damageElement, c.extraDamage, c.dmgRateBoost,
                          c.dmgRateBoostType, c.extraEffect, c.cmdCardAtk, c.cmdCardDef, c.cmdCardHP,
                          c.cmdCardCritLevel, c.cmdCardAtkGrowth, c.cmdCardDefGrowth, c.cmdCardHPGrowth,
                          c.cmdCardCritLevelGrowth, c.cmdCardDecomposed));
    // Fields with the prefix u_ come from stage 1, which counts from 100, and those with u2_ from
    // stage 2, which counts from 200. The two ranges don't overlap, so mixed-up stages would show.
    EXPECT_TRUE(CountFrom(100, c.u_CMDCardID, c.u_CMDCardUncapRank, c.u_CMDCardUncapMaterials, c.u_CMDCardUncapUpgrade,
                          c.u_CMDCardAtkGrowth, c.u_CMDCardDefGrowth, c.u_CMDCardHPGrowth, c.u_CMDCardCritLevelGrowth));
    EXPECT_EQ(std::tuple(c.u2_CMDCardID, c.u2_CMDCardCritLevelGrowth, c.uncapMax), std::tuple(200, 207, 2));
    EXPECT_EQ(CardMgr::GetInfoById(2)->uncapMax, 0);

    const auto& o = First<EquipMgr>();
    EXPECT_TRUE(CountFrom(1, o.orderID, o.orderSet, o.orderName, o.orderIcon, o.orderRank, o.extraElementDef,
                          o.dmgRateBoost, o.dmgRateBoostType, o.orderAtk, o.orderDef, o.orderHP, o.orderCritLevel,
                          o.orderAtkGrowth, o.orderDefGrowth, o.orderHPGrowth, o.orderCritLevelGrowth,
                          o.orderDecomposed));
    EXPECT_TRUE(CountFrom(200, o.u2_OrderID, o.u2_OrderUncapRank, o.u2_OrderUncapMaterials, o.u2_OrderUncapUpgrade,
                          o.u2_OrderAtkGrowth, o.u2_OrderDefGrowth, o.u2_OrderHPGrowth, o.u2_OrderCritLevelGrowth));
    EXPECT_EQ(o.u_OrderID, 100);
    // Order 2 has a stage 2 but no stage 1. The fields of stage 1 stay at 0, and uncapMax is 2,
    // the highest stage rather than the number of stages.
    const auto secondStageOnly = EquipMgr::GetInfoById(2);
    EXPECT_EQ(std::tuple(secondStageOnly->u_OrderID, secondStageOnly->uncapMax), std::tuple(0, 2));
}

TEST_F(TablesTest, TheDownloadFillsTheTablesOfTheGachaAndTheExpeditions) {
    DownloadAll();
    const auto& g = First<GatchagoodsMgr>();
    EXPECT_TRUE(CountFrom(1, g.id, g.gatchaTimes, g.currency, g.price, g.limit));
    const auto& p = First<PostsMgr>();
    EXPECT_TRUE(
        CountFrom(1, p.postReplyID, p.postReplyType, p.nickName, p.posterIcon, p.postPicture, p.postReplyContent));
    const auto& q = First<PostQuestMgr>();
    // PostQuestID has no column here: the key "1" supplies it, while the column named Unused takes
    // up the first number so that PostQuestTime is 2.
    EXPECT_TRUE(CountFrom(1, q.PostQuestID, q.PostQuestTime, q.PostQuestCondition, q.PostQuestLevel,
                          q.PostQuestLowReward, q.PostQuestMiddleReward, q.PostQuestHighReward));
    const auto& l = First<PostLevelMgr>();
    EXPECT_TRUE(CountFrom(5, l.postLevel, l.postTeam, l.postLevelExp, l.postLevelUnlocked));
    const auto& c = First<PostcharacterMgr>();
    EXPECT_TRUE(CountFrom(5, c.PostCharaID, c.PostCharaName, c.PostCharaAddition, c.PostCharaSkill));
    const auto& a = First<PostcharaawakeMgr>();
    EXPECT_TRUE(
        CountFrom(1, a.PostCharaAwakeID, a.PostCharaAwakeLevel, a.PostCharaAwakeMaterials, a.PostCharaAwakeSkill));
    EXPECT_EQ(First<PostcharaskillMgr>().postCharaSkillDescription, "2");
    EXPECT_EQ(First<PostabilityMgr>().name, "2");
}

TEST_F(TablesTest, ADownloadKeepsTheRowsThatAreStoredAndAddsNewOnes) {
    ParseLocalTable("Character", Json::Array({Numbered(kCharacter, 5), Numbered(kCharacter, 1)}));
    // No column fills the level, so 30 marks this very object. Were the download to replace the
    // row, the mark would be lost.
    CharacterInfoMgr::GetInfoById(1)->level = 30;
    DownloadAll();
    DownloadAll();
    Download("character", Keyed("3", Numbered(kCharacter, 3)));

    // Keys come in the order in which rows were added: 5 and 1 from the local table, then 3 from
    // the last download. Row 1 comes again in both full downloads without moving or doubling.
    EXPECT_THAT(CharacterInfoMgr::_Infos().Keys(), ElementsAre(5, 1, 3));
    EXPECT_EQ(First<CharacterInfoMgr>().level, 30);
    // The second full download brings the same three break rows, which must not be appended again.
    EXPECT_EQ(CharacterInfoMgr::breakLevelList().size(), 3u);
    EXPECT_EQ(MonsterMgr::_Infos().Size() + StageMgr::_infos().Size() + DialogueMgr::_infos().Size() +
                  ExtraeffectMgr::_infos().Size(),
              4u);
    EXPECT_TRUE(Logged("包含该区域"));
}

// The bad row always stands between rows 1 and 3, so a lone key 1 shows both that the earlier row
// stays and that the later one is not reached. Row 1 is sent again in each round, which is no
// error, because a stored row is simply kept.
TEST_F(TablesTest, ABadRowEndsTheParseAndKeepsTheRowsBeforeIt) {
    // Starts from a valid row with the id 2 and spoils one column, so the error can come from that
    // column alone.
    const auto with = [](std::string_view column, Json value) {
        Json row = Numbered(kItem, 2);
        row.Set(column, std::move(value));
        return row;
    };
    // In turn: an id repeated within one table, a missing column, a null, a fraction, a number
    // above the 32-bit limit of 2147483647, and a string where a row belongs. The message names
    // the offending column, except for the repeated id.
    const std::pair<Json, std::string_view> cases[] = {
        {Numbered(kItem, 1), "given twice"},          {Numbered("ItemID ItemName ItemRank", 2), "ItemType"},
        {with("ItemName", nullptr), "ItemName"},      {with("ItemRank", 1.5), "ItemRank"},
        {with("ItemRank", "3000000000"), "ItemRank"}, {"no row", "ItemID"},
    };
    for (const auto& [bad, message] : cases) {
        Download("item", Json::Array({Numbered(kItem, 1), bad, Numbered(kItem, 3)}));
        EXPECT_TRUE(TakeError(message)) << message;
        EXPECT_THAT(ItemMgr::_normalInfos().Keys(), ElementsAre(1));
    }
    // The keys "1" and "2" differ, but both rows hold the QuestID 1. Quests are told apart by that
    // column, so this counts as a repeat.
    Download("quest", Json::Object({{"1", Numbered(kQuest)}, {"2", Numbered(kQuest)}}));
    EXPECT_TRUE(TakeError("given twice"));
    // The local parser throws to its caller, whereas a failed download leaves an error for
    // TakeError to collect.
    EXPECT_THROW(ParseLocalTable("Stage", Json::Array({Numbered(kItem)})), engine::Error);
}

TEST_F(TablesTest, AReplyFeedsOneTableAtMost) {
    // The row has the columns of both kinds of item, so it would parse in either table. That only
    // the uncap item arrives is therefore down to the choice of table and not to a failed row.
    const Json table = Keyed("table", Keyed("1", Numbered("ItemID ItemName ItemRank ItemType ApplyType")));
    ParseServerTable(Keyed("content", Json::Object({{"item", table}, {"uncapitem", table}})));
    EXPECT_TRUE(ItemMgr::GetUnInfoById(1));
    EXPECT_FALSE(ItemMgr::GetNorInfoById(1));

    // Neither call may throw, whether content is empty or absent; the complaint is logged instead.
    ParseServerTable(Keyed("content", Json::Object()));
    ParseServerTable(Keyed("code", 0));
    EXPECT_TRUE(TakeError("no content"));
}

TEST_F(TablesTest, ARepeatedStatusEffectIsDroppedWithAToastUnlessTheServerSentIt) {
    constexpr std::string_view kToast = "特效更新重复！";
    // The toast is looked for on the screen, so the game has to be running.
    StartGame();
    ExtraeffectMgr::PaseJson(Json::Array({Numbered(kEffect, 1)}));
    Json repeat = Numbered(kEffect, 50);
    // The id is padded with spaces and must still match the stored 1. The other columns count on
    // from 51, so the effect's name would turn into "51" if the repeat won.
    repeat.Set("EffectID", " 1 ");
    Download("extraeffect", Keyed("1", repeat));
    StepSeconds(0.5);
    EXPECT_FALSE(ShowsText(kToast));

    // The same repeat now comes by the local route and raises the toast. Unlike a repeated item,
    // it doesn't end the parse: row 2 behind it is still added.
    ExtraeffectMgr::PaseJson(Json::Array({repeat, Numbered(kEffect, 2)}));
    WaitUntil("the toast", [&] { return ShowsText(kToast); });
    EXPECT_EQ(First<ExtraeffectMgr>().effectName, "2");
    EXPECT_TRUE(ExtraeffectMgr::GetInfoById(2));
}

TEST_F(TablesTest, AwakeningStepsAreKnownByTheirOwnIdAndNotByTheirGroups) {
    const auto group = [](int a, int b) { return Json::Array({Numbered(kAwakening, a), Numbered(kAwakening, b)}); };
    // Id 6 occurs in both groups and is kept once. The groups' own keys, 5 and 6, couldn't account
    // for the 7.
    Download("postcharaawake", Json::Object({{"5", group(5, 6)}, {"6", group(6, 7)}}));
    EXPECT_THAT(PostcharaawakeMgr::_infos().Keys(), ElementsAre(5, 6, 7));
}

TEST_F(TablesTest, ACharacterRowGivesFreshStatsAtFullHp) {
    Json row = Numbered(kCharacter);
    row.Set("ElementDef", "5__7");
    ParseLocalTable("Character", Json::Array({row}));
    // The stored row is raised to level 30, yet the stats made from it must start at level 1.
    CharacterInfoMgr::GetInfoById(1)->level = 30;

    const CharacterData stats = Require(CharacterInfoMgr::getCharacterData(1), "the stats");
    // CharaAtk is the tenth column, so attack, defence, HP and critical level hold 10 to 13. The
    // current HP is the full 12 of the CharaHP column.
    EXPECT_TRUE(CountFrom(10, stats.BaseAtk, stats.BaseDef, stats.CurrentHP, stats.BaseCritLevel));
    EXPECT_EQ(std::tuple(stats.Level, stats.nMaxAttackNum, stats.nMaxOperateNum, stats.nMaxSkillNum, stats.BaseSp,
                         stats.MaxSp),
              std::tuple(1, 5, 5, 1, 18, 19));
    // The empty piece between the two underscores is kept, so 7 stays in third place instead of
    // moving up to second.
    EXPECT_THAT(stats.ElementDef, ElementsAre("5", "", "7"));

    EXPECT_FALSE(CharacterInfoMgr::getCharacterData(2));
    EXPECT_TRUE(TakeError("no row 2"));
}

TEST_F(TablesTest, ARewardIsNamedAfterTheFirstTableOfItsTypeThatHasIt) {
    DownloadAll();
    // Item 1 and uncap item 1 are both named "2" after the download. The new name shows which
    // table answers first.
    ItemMgr::GetNorInfoById(1)->name = "plain";
    Download("uncapitem", Keyed("8", Numbered("ItemID ItemName ItemRank ApplyType", 8)));
    // Uncap item 8 counts from 8, so its name is "9", and it is found although the plain items
    // lack that id. Type 2 gives an order's name, its third column, and type 3 a card's, its
    // fourth. An unknown id or type gives no name rather than an empty one.
    const std::tuple<int, int, std::optional<std::string>> cases[] = {
        {1, 1, "plain"}, {1, 8, "9"}, {2, 1, "3"}, {3, 1, "4"}, {2, 8, std::nullopt}, {4, 1, std::nullopt}};
    for (const auto& [type, id, name] : cases) EXPECT_EQ(RewardInfo(type, id, 1).GetName(), name) << type << " " << id;
}

}  // namespace
}  // namespace torvi
