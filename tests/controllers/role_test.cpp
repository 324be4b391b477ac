/*
 * Sends role requests, answers them and checks characters, equipment and item counts in the store.
 * The replies do not say which request they belong to, so the tests send several at once and check
 * that answers are matched in order. A refusal or an unreadable reply must use up its request and
 * bring back the last confirmed state. Item counts start from the login's 20 wicks and 10 teas.
 */
#include "controllers/role/materials.h"
#include "controllers/wire_fixture.h"

namespace torvi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The character window is closed throughout: the store must follow the replies without it.
class RoleTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LogIn();
    }

    static UnitCharacterInfo& Character(int id) { return *Player().characterDic.At(id); }
    static int Wicks() { return Player().norItemDic.At(301)->count; }
    static int Teas() { return Player().expItemDic.At(401)->count; }

    // Writes the slots into the record before sending, so a refusal has something to undo.
    static void Wear(int character, const std::vector<int>& orders) {
        Character(character).orderList = orders;
        Player().CSTakeOnRq(std::to_string(character), orders);
    }
    // Type 2 with id 5 aims at the order with that id.
    static void Strengthen(int teas) {
        RoleMsgController::ItemCounts materials;
        materials.Add(401, teas);
        Player().CSStrength(2, 5, materials);
    }
};

TEST_F(RoleTest, EachSlotReplyGoesToTheCharacterThatWasSent) {
    // Two requests for different characters are out before the first reply, which names no
    // character: it belongs to 1010, the second to 1009.
    Wear(1010, {0, 0, 0});
    Wear(1009, {6});
    Player().CSTakeOnCard("1009", {8});
    Grant(703, R"({"character":{"atk":99,"def":47,"hp":893,"critlevel":2,"orders":["","",""]}})");
    Grant(703, R"({"character":{"atk":81,"def":73,"hp":1207,"critlevel":2,"orders":["6"]}})");
    EXPECT_TRUE(Character(1010).CharacterAtk == 99 && Character(1010).hp == 893 && Character(1009).def == 73);
    EXPECT_THAT(Character(1010).orderList, ElementsAre(0, 0, 0));
    // The worn marks follow the confirmed slots: 1010 gave up order 5, and 1009 put on order 6.
    EXPECT_TRUE(Player().equipDic.At(5)->isEquip == 0 && Player().equipDic.At(6)->isEquip == 1);

    Grant(705, R"({"character":{"atk":92,"def":86,"hp":1224,"critlevel":14,"cmdcards":[8]}})");
    EXPECT_EQ(Character(1009).critlevel, 14);
    EXPECT_THAT(Character(1009).cardList, ElementsAre(8));
    EXPECT_THAT(Character(1009).orderList, ElementsAre(6));
}

TEST_F(RoleTest, SlotsGoBackToWhatTheServerLastConfirmed) {
    Wear(1010, {5, 6, 0});
    // Confirms {5, 6, 0}. From here a refusal leads back to this list and no longer to the login's
    // {5, 0, 0}.
    Grant(703, R"({"character":{"atk":101,"def":1,"hp":1,"critlevel":1,"orders":["5","6",""]}})");
    Wear(1010, {0, 6, 0});
    Refuse(703);
    EXPECT_THAT(Character(1010).orderList, ElementsAre(5, 6, 0));

    Wear(1010, {0, 0, 0});
    // The order id cannot be read, so the stats of 7 are dropped too and attack stays at the
    // confirmed 101.
    Grant(703, R"({"character":{"atk":7,"def":7,"hp":7,"critlevel":7,"orders":["x"]}})");
    EXPECT_TRUE(TakeError("message 703"));
    EXPECT_THAT(Character(1010).orderList, ElementsAre(5, 6, 0));
    EXPECT_EQ(Character(1010).CharacterAtk, 101);

    Character(1010).cardList = {8, 7};
    Player().CSTakeOnCard("1010", {8, 7});
    Refuse(705);
    EXPECT_THAT(Character(1010).cardList, ElementsAre(0, 7));
}

TEST_F(RoleTest, StrengtheningSpendsOnlyTheMaterialsOfTheRequestThatWasGranted) {
    Strengthen(1);
    Strengthen(2);
    // With two requests out, the list shows the first one's single tea, not the sum of 3.
    EXPECT_EQ(Player().strengItenList().At(401), 1);
    Refuse(711);
    EXPECT_EQ(Teas(), 10);
    // The refusal used up the first request, so this grant pays for the second: 10 - 2 = 8 teas.
    // The card 404 is not held and is passed over without an error.
    Grant(711, R"({
      "character":{"charaid":1009,"atk":90,"attack":"4","commandtimes":2,"critlevel":1,"def":75,"elementdef":"1","exp":200,"hp":1300,"level":3,"passiveskill":0,"uncap":0},
      "order":{"id":"5","atk":9,"critlevel":2,"def":3,"dmgrateboost":4,"equip":1,"exp":206,"extraelementdef":"","hp":7,"level":10,"uncap":0},
      "cmdcard":{"id":404}})");
    EXPECT_EQ(Teas(), 8);
    EXPECT_TRUE(Character(1009).level == 3 && Player().equipDic.At(5)->orderLevel == 10);
    EXPECT_TRUE(Player().strengItenList().IsEmpty());

    Strengthen(4);
    Push(10000, R"({"code":4})");
    Strengthen(1);
    Grant(711);
    EXPECT_EQ(Teas(), 7) << "the error stood in for the first reply";

    Strengthen(1);
    // Card 7 is held, so its incomplete record is an error, and the attack of 500 must not be
    // stored.
    Grant(711, R"({"cmdcard":{"id":7,"atk":500}})");
    EXPECT_TRUE(TakeError("message 711"));
    EXPECT_EQ(Player().cardDic.At(7)->cmdCardAtk, 11);
}

TEST_F(RoleTest, ABreakCostsTheMaterialsOfItsStage) {
    // The first break costs 2 wicks (20 to 18) and the second 3 (18 to 15); the third is free.
    for (const auto& [uncap, wicks] : {std::pair(1, 18), {2, 15}, {3, 15}}) {
        Player().CSBreakNor(2, 5);
        Grant(713, R"({"order":{}})");
        EXPECT_EQ(std::pair(Player().equipDic.At(5)->uncap, Wicks()), std::pair(uncap, wicks));
    }
    EXPECT_EQ(Teas(), 10) << "only normal materials are paid";

    // The refused request was to pay with item 501. The next one pays 4 wicks, 15 to 11, and
    // leaves all four pieces, so nothing carries over from the refusal.
    Player().CSBreakPiece(3, 7, 501, 1);
    EXPECT_TRUE(Player().isUncapItem());
    Refuse(713);
    Player().CSBreakNor(3, 7);
    Grant(713, R"({"cmdcard":{}})");
    EXPECT_TRUE(Player().cardDic.At(7)->uncap == 2 && Wicks() == 11 && Player().upItemDic.At(501)->count == 4);

    // Paying with a piece spends one item 501 but does not raise the character's stage.
    Player().CSBreakPiece(7, 1010, 501, 1);
    Grant(713, R"({"character":{}})");
    EXPECT_TRUE(Character(1010).uncap == 0 && Player().upItemDic.At(501)->count == 3);
    Player().CSBreakNor(7, 1010);
    // One reply names two targets and the next names none; together they raise the stage just
    // once.
    Grant(713, R"({"character":{},"order":{}})");
    Player().CSBreakNor(7, 1010);
    Grant(713);
    EXPECT_EQ(Character(1010).uncap, 1);
}

TEST_F(RoleTest, DismantlingYieldsByStageAndEmptiesTheSlot) {
    Player().CSBreakDown(5, 2);
    Refuse(715);
    EXPECT_TRUE(Player().breakDownType() == 0 && Player().breakDownID() == 0);
    // The refusal cleared the pending target, so a grant with nothing waiting changes neither the
    // orders nor the wicks.
    Grant(715);
    EXPECT_TRUE(Player().equipDic.Size() == 2 && Wicks() == 20);

    // Card 7 goes first, so the first reply removes it, adds 2 wicks and creates an entry for item
    // 302 with 7. The slot that held the card becomes 0. The second reply then yields 1 wick for
    // order 5.
    Player().CSBreakDown(7, 3);
    Player().CSBreakDown(5, 2);
    Grant(715);
    EXPECT_THAT(Player().cardDic.Keys(), ElementsAre(8));
    EXPECT_THAT(Player().norItemDic.Keys(), ElementsAre(301, 302));
    EXPECT_TRUE(Wicks() == 22 && Player().norItemDic.At(302)->count == 7);
    EXPECT_THAT(Character(1010).cardList, ElementsAre(0, 0));
    Grant(715);
    EXPECT_EQ(Wicks(), 23);

    Wear(1010, {6, 0, 0});
    Refuse(703);
    EXPECT_THAT(Character(1010).orderList, ElementsAre(0, 0, 0)) << "a refusal must not bring the dead id back";
}

TEST(Materials, OddTextsGiveWhatCanBeRead) {
    // Parts are split by bars and need two numbers: "0" and "1_x" are skipped, and "3_4" is kept.
    EXPECT_THAT(ParseMaterials("0|1_x|3_4"), ElementsAre(MaterialCount{3, 4}));
    // The text before the first colon is the stage; the yield is "1_2", and what follows a further
    // colon is ignored.
    EXPECT_THAT(BreakDownYield("0:1_2:3_4", 0), ElementsAre(MaterialCount{1, 2}));
    // Stage 1 has an entry without a yield, while -1 and 2 have no entry; each gives an empty
    // list.
    for (const int stage : {-1, 1, 2}) EXPECT_THAT(BreakDownYield("0:1_2;1", stage), IsEmpty());
}

}  // namespace
}  // namespace torvi
