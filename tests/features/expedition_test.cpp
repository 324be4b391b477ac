/*
 * Plays expeditions through the board and the team screen against the local server, and checks the
 * rules beneath them directly. The helpers turn a screen into short lists and strings, which a
 * test compares after each tap. OpenPost has to come first, because the pool, the picks and the
 * marks are all read from the team screen that it stores. Some tests also change the model or the
 * tables in place and redraw, to see how the screens take odd values.
 */
#include "controllers/features/expedition_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/sprite.h"
#include "features/feature_fixture.h"
#include "framework/widgets/rewards.h"
#include "screens/features/common/formats.h"
#include "screens/features/expeditions/expedition_icons.h"
#include "screens/features/expeditions/expedition_main_ui.h"
#include "screens/features/expeditions/expedition_post_item.h"
#include "screens/features/expeditions/expedition_team_items.h"
#include "screens/features/expeditions/expedition_team_ui.h"

namespace torvi {
namespace {

using testing::ElementsAre;

class ExpeditionTest : public FeatureTest {
protected:
    static ExpeditionMsgController& Model() { return ExpeditionMsgController::Instance(); }

    static std::vector<std::string> Header(const ExpeditionMainUI& board) {
        return {board.expeditionLevel->Text(), board.expeditionExp->Text(), board.canExpeditionNum->Text()};
    }

    // Rows are numbered as they stand on the board at that moment, and a post can change its row
    // when its state changes. Awaiting the board first lets this follow directly on a sending or a
    // closing.
    void OpenPost(int row) {
        Tap(Rows<ExpeditionPostItem>(Await<ExpeditionMainUI>()).at(row));
        team = Await<ExpeditionTeamUI>();
    }

    // Null if the character has no row in the pool.
    engine::Ref<ExpeditionRoleItem> PoolRow(int id) const {
        for (const auto& row : Rows<ExpeditionRoleItem>(team)) {
            if (row->_info->id == id) return row;
        }
        return nullptr;
    }

    // Each row is looked up just before its tap, so nothing depends on a row outliving the tap
    // before it. Tapping a member again takes them out.
    void Pick(std::initializer_list<int> ids) {
        for (const int id : ids) Tap(PoolRow(id));
    }

    /// The pool in its order, with a minus before those who are marked as in the team.
    std::vector<int> Pool() const {
        std::vector<int> ids;
        for (const auto& row : Rows<ExpeditionRoleItem>(team))
            ids.push_back(IsShown(row->maskBg) ? -row->_info->id : row->_info->id);
        return ids;
    }

    /// A "+" or a "-" for each condition, and then for the button.
    std::string Marks() const {
        // The conditions come in the order of the post's list, so "+-- -" means that the first is
        // met, two are not, and the button is off.
        std::string marks;
        for (const auto& row : Rows<ExpeditionConditionItem>(team))
            marks += row->Get<engine::Picture>()->TextureName() == "dadaoyaoqiu" ? '+' : '-';
        return marks + (team->expeditionBtn->IsInteractable() ? " +" : " -");
    }

    engine::Ref<ExpeditionTeamUI> team;
};

TEST_F(ExpeditionTest, PicksSortsAndSendsATeamAndCallsItBack) {
    const auto board = Open<ExpeditionMainUI>("Expedition");
    EXPECT_THAT(Header(*board), ElementsAre("2", "50/200", "1/2"));
    EXPECT_EQ(board->countDown->Text(), "5时0分");
    EXPECT_THAT(Column(board, &ExpeditionPostItem::expeditionLevel), ElementsAre("Lv.1", "2", "1", "2", "3", "4"));
    const auto posts = Rows<ExpeditionPostItem>(board);
    // The server's clock goes on while the board opens, so a minute may already have gone. The
    // same holds for the running post further down.
    EXPECT_THAT(posts[1]->remainTime->Text(), testing::AnyOf("02时00分", "01时59分"));
    EXPECT_EQ(posts[3]->useTime->Text(), "耗时1时30分");
    Look("expedition_board");

    OpenPost(3);
    EXPECT_THAT(Pool(), ElementsAre(103, 101, 104, 105, 106, 107, 108, 102));
    for (const char* text : {"队伍人数不少于3", "队伍中必有苏薇", "队伍中必有观察力大于50的一个角色。", "1时30分"})
        EXPECT_TRUE(ShowsText(text)) << text;
    // Tapping 102 adds nobody, and neither does 106 below. Three members, 101, 104 and 105, meet
    // the first condition only; 103 then meets both others alone.
    Pick({102, 101, 104, 105});
    EXPECT_EQ(Marks(), "+-- -") << "an ability of exactly 50 is too little";
    Pick({106, 103});
    EXPECT_THAT(team->MemberIds(), ElementsAre(101, 104, 105, 103));
    EXPECT_EQ(Marks(), "+++ +");
    // Members keep their places. Without 104 the team is 101, a gap, 105 and 103, so slot 2 holds
    // 105 and not 103. Taking it out leaves two members, which fails the count but keeps both
    // conditions that 103 meets.
    Pick({104});
    Tap(team->Slots()[2]->removeCharaBtn);
    EXPECT_EQ(Marks(), "-++ -");
    Look("expedition_team");

    Tap("Filter");
    Look("expedition_filter");
    Tap(team->abilityGrid->Owner().Child(3));
    // Sorting by another ability moves the rows but leaves the team alone: 101 and 103 are still
    // marked.
    EXPECT_THAT(Pool(), ElementsAre(-101, 104, 107, -103, 105, 106, 108, 102));
    EXPECT_TRUE(team->abilityLabel->Text() == "战斗力" &&
                PoolRow(103)->protertyLevel->TextureName() == "nenglidengji_C");
    // The newcomer takes the first gap, between 101 and 103, and the server receives the members
    // in that same order.
    Pick({107});
    EXPECT_THAT(team->MemberIds(), ElementsAre(101, 107, 103));
    Tap("Send");
    EXPECT_THAT(Header(*Await<ExpeditionMainUI>()), ElementsAre("2", "50/200", "2/2"));
    EXPECT_EQ(ServerState()["expedition"]["trips"]["4"]["Members"], engine::Json::Parse("[101,107,103]"));

    OpenPost(3);
    EXPECT_FALSE(CanTap(PoolRow(104))) << "no third team may go";
    Tap("Heading/Close");
    // Once sent, the post that was in row 3 stands in row 2. Its team can be looked at but not
    // changed, and the same button now calls it back.
    OpenPost(2);
    EXPECT_THAT(team->postTime->Text(), testing::AnyOf("01时30分", "01时29分"));
    EXPECT_TRUE(Marks() == "+++ +" && team->MemberIds().size() == 3 && !CanTap(PoolRow(104)) &&
                !IsShown(team->Slots()[0]->removeCharaBtn));
    Look("expedition_running");
    Tap("Send");
    EXPECT_THAT(Header(*Await<ExpeditionMainUI>()), ElementsAre("2", "50/200", "1/2"));
}

TEST_F(ExpeditionTest, CollectingAFinishedPostRefreshesTheWholeBoard) {
    const auto board = Open<ExpeditionMainUI>("Expedition");
    // Three hours also outlast the two that the second row had left. Collecting the first row must
    // therefore update the other as well: its level turns from "2" to "Lv.2", and no team is
    // counted as away.
    AdvanceServerClock(std::chrono::hours(3));
    Tap(Rows<ExpeditionPostItem>(board)[0]);
    const auto rewards = Await<ReceiveRewardUI>();
    EXPECT_EQ(Rows<RewardItem>(rewards).size(), 2u);
    // What the box shows as received is already the player's.
    EXPECT_EQ(Player().currencyData.coin, ServerState()["currency"]["coin"].ToInt());
    for (const auto& [id, item] : Player().norItemDic) {
        EXPECT_EQ(item->count, ServerState()["items"][std::to_string(id)].ToInt()) << id;
    }
    Tap("Frame/Ok");
    // The post brings 40 experience, from 50 to 90, and 90 of 200 fills 0.45 of the bar.
    EXPECT_THAT(Header(*board), ElementsAre("2", "90/200", "0/2"));
    EXPECT_FLOAT_EQ(board->expFill->FillAmount(), 0.45f);
    EXPECT_THAT(Column(board, &ExpeditionPostItem::expeditionLevel), ElementsAre("Lv.2", "1", "2", "3", "4"));
}

TEST_F(ExpeditionTest, TheTopLevelOverduePostsAndMalformedDataAreShownSafely) {
    StartServer({"veteran"});
    const auto board = Open<ExpeditionMainUI>("Expedition");
    EXPECT_EQ(board->expFill->FillAmount(), 1);

    GoingExpeditionPostInfo& running = *Model().goingPostDic.At(2);
    // 3600 seconds in all less the 600 gone leave 3000. With a start of 0 the difference is far
    // below zero and must come out as 0.
    running.startTime = NowInSeconds() - 600;
    running.totalTime = 3600;
    EXPECT_EQ(SecondsLeft(running), 3000);
    running.startTime = 0;
    EXPECT_EQ(SecondsLeft(running), 0) << "long overdue";
    running.postContent = "0";
    // Five more members than the post had, of whom the row and the team screen show four.
    for (int id = 1; id <= 5; ++id) running.teamRoleDic.Add(id, std::make_shared<ExpeditionRoleInfo>());
    Model().awaitPostDic.Add(99, std::make_shared<AwaitExpeditionPostInfo>())->postId = 99;
    Model().charaPoolDic.At(101)->ability.resize(1);
    // Two of these three entries yield a reward in the row.
    PostQuestMgr::GetInfoById(2)->PostQuestLowReward = "1_x_1|1_301|1_301_1";
    PostQuestMgr::GetInfoById(2)->PostQuestCondition = "2|3_9_1|x|2_999";
    const int top = Model().expeditionProperty->level;
    // The copy begins at the same experience as the level before it, so the distance between them,
    // by which progress would be divided, is 0. The bar is emptied first to prove that the redraw
    // fills it.
    PostLevelMgr::_infos().Add(top + 1, std::make_shared<PostLevelInfo>(*PostLevelMgr::GetInfoById(top)));
    board->expFill->SetFillAmount(0);
    board->ShowPlayerExpeditionInfo();
    EXPECT_EQ(board->expFill->FillAmount(), 1) << "a next level that begins where this one does";
    const auto row = Rows<ExpeditionPostItem>(board)[1];
    EXPECT_TRUE(row->remainTime->Text() == "00时00分" && Rows<CharaInExpeditionItem>(row).size() == 4 &&
                Rows<RewardItem>(row).size() == 2);
    OpenPost(1);
    EXPECT_EQ(team->MemberIds().size(), 4u);
    Tap("Heading/Close");
    OpenPost(2);
    // Character 101 has had its abilities cut to one entry, and the sorted pool must still list
    // all eight characters.
    team->SortCharaInAbility(7);
    EXPECT_THAT(Pool(), ElementsAre(104, 103, 108, 107, 106, 105, 101, 102));
}

TEST_F(ExpeditionTest, EveryCharacterConditionButOnlyOneAbilityConditionMustBeMet) {
    // Builds a member with the given value for ability 1 and always 10 for ability 2.
    const auto member = [](int id, int observer) {
        return std::make_shared<ExpeditionRoleInfo>(ExpeditionRoleInfo{id, 1, {{1, observer}, {2, 10}}, {}, false, {}});
    };
    const ExpeditionTeam pair{member(101, 50), member(102, 20)};
    // Entries are split by "|" and their numbers by "_". A leading 1 asks for a team size, 2 for
    // one of the named characters, and 3 for an ability above a bound. So "3_1_49|3_2_99" passes
    // on the 50 of 101 alone, while "3_1_50" fails because 50 is not above 50. "3_7_0" counts and
    // fails, as neither member has ability 7, but the three entries of the last text demand
    // nothing.
    for (const auto& [text, may] : {std::pair("1_2", true),
                                    {"1_3|1_1", false},
                                    {"2_103|2_101", false},
                                    {"2_101|2_103_102", true},
                                    {"3_1_50", false},
                                    {"3_1_49|3_2_99", true},
                                    {"3_7_0", false},
                                    {"3_8_0|2|9_1", true}}) {
        EXPECT_EQ(MaySend(ParseConditions(text), pair), may) << text;
    }
    // Without any condition an empty team still may not go.
    EXPECT_FALSE(MaySend({}, {}));

    for (const auto& [id, name] : {std::pair(1, "A"), {2, "B"}})
        PostcharacterMgr::_infos().Add(id, std::make_shared<PostCharacterInfo>())->PostCharaName = name;
    // Number 9 has no entry in the table and is left out of the names.
    EXPECT_EQ(ParseConditions("2_1_9_2")[0].Text(), "队伍中必有A,B中的一个");
}

TEST(ExpeditionRules, GradesAndTheRenewalChangeAtTheirBounds) {
    // Pairs such as 14 and 15 or 74 and 75 lie on either side of a bound. Values beyond either end
    // take the lowest or the highest grade.
    for (const auto& [value, grade] :
         {std::pair(-3, "E"), {14, "E"}, {15, "E+"}, {20, "D"}, {69, "S+"}, {74, "SS"}, {75, "SS+"}, {999, "SS+"}})
        EXPECT_EQ(AbilityGrade(value), grade);
    // Renewals fall at 5:00 and 17:00, and at the very minute the count starts again from 12
    // hours. From 23:30 it runs past midnight: 30 minutes and 5 hours.
    for (const auto& [hour, minute, text] : {std::tuple(3, 20, "1时40分"),
                                             {4, 59, "0时1分"},
                                             {5, 0, "12时0分"},
                                             {16, 59, "0时1分"},
                                             {17, 0, "12时0分"},
                                             {23, 30, "5时30分"}})
        EXPECT_EQ(HoursAndMinutesText(MinutesUntilRenewal(hour, minute)), text);
}

}  // namespace
}  // namespace torvi
