/*
 * Reads and answers forum posts on the in-game phone, and checks the ages shown beside them. An
 * answer goes to the server and advances a quest there, so the tests wait for the reply and
 * compare the quest's step as the server has it. Helpers open the list, a thread in it and the end
 * of a long thread, in that order.
 */
#include "engine/ui/sprite.h"
#include "features/feature_fixture.h"
#include "screens/features/common/formats.h"
#include "screens/features/phone/phone_ui.h"
#include "screens/features/phone/post_content_show.h"
#include "screens/features/phone/post_texts.h"

namespace torvi {
namespace {

using testing::ElementsAre;

class PhoneTest : public FeatureTest {
protected:
    engine::Ref<PhoneUI> OpenPosts() {
        const auto phone = Open<PhoneUI>("Phone");
        Look("phone_home");
        Tap("PostsApp");
        return phone;
    }

    // Takes the row by its place in the given grid; quest posts and plain ones have separate
    // grids.
    engine::Ref<PostContentShow> OpenThread(const engine::Ref<engine::Object>& list, int row = 0) {
        Tap(list->Child(row));
        return Await<PostContentShow>();
    }

    // The extra second lets the view come to rest before the next tap.
    void ScrollDown() {
        Drag({860, 200}, {860, 600});
        StepSeconds(1);
    }

    // Asks the server and not the game, so it shows what was really recorded.
    int CatQuestStep() { return ServerState()["quests"]["2002"]["step"].ToInt(); }
};

TEST_F(PhoneTest, AnsweringAQuestPostAdvancesItsQuestOnce) {
    const auto phone = OpenPosts();
    // 120 + 45 - 20 minutes; 3 days + 12 - 10 minutes; 30 + 9 - 3 minutes.
    EXPECT_THAT(Column(phone, &PostItem::sendTimeLabel), ElementsAre("2小时前", "3天前", "36分钟前"));
    Look("phone_posts");

    const auto news = OpenThread(phone->textPostGrid, 1);
    // The thread itself is 39 minutes old, 30 + 9, and its replies come 3 and 9 minutes after it,
    // hence 36 and 30.
    EXPECT_THAT(Column(news, &PostInShowItem::sendTimeLabel), ElementsAre("发帖时间:36分钟前", "发帖时间:30分钟前"));
    EXPECT_TRUE(news->sendTime->Text() == "39分钟前" && !IsShown(news->ackBtn));
    Tap("ContentShow/Back");

    const auto thread = OpenThread(phone->questPostGrid);
    EXPECT_THAT(Column(thread, &PostInShowItem::floorNum), ElementsAre("1#", "2#", "3#"));
    // Each reply takes 155 of height beside a fixed 140 + 620. The answer adds a fourth, so the
    // background grows by 155 and the count below moves down by as much.
    EXPECT_EQ(thread->bgSpr->Height(), 3 * 155 + 140 + 620);
    const float countY = thread->postCountLabel->Owner().LocalPosition().y;
    Look("phone_thread");
    ScrollDown();
    Look("phone_answer");
    const int step = CatQuestStep();
    Tap(thread->ackBtn);
    WaitForPeer("the answer", [&] { return thread->postCountLabel->Text() == "共4回复帖"; });
    EXPECT_EQ(CatQuestStep(), step + 1);
    EXPECT_EQ(thread->bgSpr->Height(), 4 * 155 + 140 + 620);
    EXPECT_EQ(thread->postCountLabel->Owner().LocalPosition().y, countY - 155);
    EXPECT_FALSE(PhoneMsgController::Instance().needRefreshPostData);
    Look("phone_answered");

    Tap("ContentShow/Back");
    // The same thread object is filled again, so the old reference still holds. The button must be
    // gone now, or the quest could be answered twice.
    OpenThread(phone->questPostGrid);
    EXPECT_FALSE(IsShown(thread->ackBtn));
    EXPECT_EQ(Column(thread, &PostInShowItem::sendTimeLabel).at(3), "发帖时间:刚刚");
    // The earlier drag moved this view, and opening the thread has to put it back.
    EXPECT_EQ(thread->postScroll->LocalPosition().y, 49);

    Tap("ContentShow/Back");
    Tap("Posts/Back");
    Tap("MailApp");
    Look("phone_mail");
    Tap("Heading/Close");
    EXPECT_FALSE(phone);
}

TEST_F(PhoneTest, ARefusedAnswerChangesNothing) {
    const auto thread = OpenThread(OpenPosts()->questPostGrid);
    // Changes the quest on the server once the thread is open, so the game sends an answer that
    // the server turns down.
    PatchServerState(R"({"quests":{"2002":{"step":2}}})");
    ScrollDown();
    Tap(thread->ackBtn);
    Await<PhoneUI>();
    EXPECT_TRUE(IsShown(thread->ackBtn) && !PhoneMsgController::Instance().needRefreshPostData);
}

TEST_F(PhoneTest, BadKeysTextsChoicesAndPathsAreSkipped) {
    LogIn();
    const auto post =
        std::make_shared<PostContentInfo>(PostContentInfo{INT64_MIN, "x", "999", 7, 0, 1, {{1, 103}, {2, 999}}, {106}});
    // Only one of the three keys gives a row. They are added before the window is made, which then
    // has to cope with them as it opens.
    for (const char* key : {"1-2", "1-x-3", "1-2-3"}) PhoneMsgController::Instance().postsDic[1].Add(key, post);
    PostsMgr::GetInfoById(103)->posterIcon = "../Main/gift";
    const auto phone = Ui().CreateWindow<PhoneUI>(PhoneUI::kTemplate);
    TapWhenReady("PostsApp");
    EXPECT_THAT(Column(phone, &PostItem::nameLabel), ElementsAre("无题"));
    const auto thread = OpenThread(phone->questPostGrid);
    EXPECT_THAT(Column(thread, &PostInShowItem::sender), ElementsAre("苏薇", "路人"));
    EXPECT_FALSE(Rows<PostInShowItem>(thread)[0]->headTex->GetTexture());
}

TEST_F(PhoneTest, AgesUseTheLargestUnitAndEveryChoiceCountsAsAnswered) {
    // Amounts are cut down, not rounded: 3599 seconds are 59 minutes, and 86399 are 23 hours. A
    // month begins at 30 days, 2592000 seconds, and a time in the future counts as just now.
    for (const auto& [seconds, text] : {std::pair(-5, "刚刚"),
                                        {59, "刚刚"},
                                        {60, "1分钟前"},
                                        {3599, "59分钟前"},
                                        {86399, "23小时前"},
                                        {2591999, "29天前"},
                                        {2592000, "1个月前"}}) {
        EXPECT_EQ(RelativeTimeText(seconds), text);
    }
    PostContentInfo post{NowInSeconds() - 100, "", "", 0, NowInSeconds() - 7200, 1, {{20, 1}, {5, 2}}, {3, 4}};
    // Unanswered, the age is 100 + 20 * 60 - 5 * 60 = 1000 seconds: the later delay is added and
    // the earlier one taken off, although they are listed the other way round. Any choice from 0
    // up uses the time of the answer, 7200 seconds ago.
    for (const auto& [choice, age] : {std::pair(-1, 1000), {0, 7200}, {1, 7200}}) {
        post.choice = choice;
        EXPECT_EQ(ThreadAge(post), age);
    }
}

}  // namespace
}  // namespace torvi
