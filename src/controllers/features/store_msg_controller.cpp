/*
 * Sends the store's requests and works the replies into the player's currencies and rewards and
 * the store's own lists. Listings store their data first and then go through `ShowInStore`, which
 * refreshes the open store or opens one. Card draws and card bag exchanges share `ShowPurchase`,
 * which credits the rewards and shows them in a box. A draw also asks for the activities again, so
 * its purchase is followed by a fresh listing.
 */
#include "controllers/features/store_msg_controller.h"

#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "framework/windows/ui_system.h"
#include "screens/features/main_ui.h"
#include "screens/features/store/store_ui.h"

namespace torvi {
namespace {

using engine::Json;
using Network::MsgID;

// Each handler that gets here needs a "currency" entry in its reply; the player's currencies are
// set from that entry rather than worked out from prices.
void StoreCurrencies(const Reply& reply) {
    RoleMsgController::Instance().currencyData.SetAll(CurrencyData::Read(reply.Content()["currency"]));
}

ActivityInfo ReadActivity(const Json& json) {
    ActivityInfo activity;
    Columns(json)
        .Read("endtime", activity.endtime)
        .Read("id", activity.id)
        .Read("type", activity.type)
        .Read("name", activity.name)
        .Read("starttime", activity.starttime);
    activity.modes = ReadInts(json["modes"]);
    activity.overduemodes = ReadInts(json["overduemodes"]);
    return activity;
}

/// Refreshes the open store in the given way. A store that is opened here shows everything when it starts.
void ShowInStore(void (StoreUI::*refresh)()) {
    // The caller must have stored the new data before this, because a store opened here is given
    // no refresh call of its own. `refresh` is a pointer to a member function and runs only on a
    // store that already exists.
    UISystem& ui = UISystem::Instance();
    if (const auto store = ui.FindWindow<StoreUI>()) {
        ((*store).*refresh)();
    } else {
        ui.CreateWindow(StoreUI::kTemplate);
    }
    // Reached on both paths, so the loading box goes whether the store was open or not.
    ui.DestroyLoadingBox();
}

void StoreOffers(const Reply& reply, const Json& entries, std::vector<RewardInfo>& list) {
    // The offers are collected aside and replace the list at the end. An entry or currency that
    // cannot be read thus leaves the old offers standing, and asking twice does not double them.
    std::vector<RewardInfo> offers;
    for (const Json& entry : entries) {
        RewardInfo& offer = offers.emplace_back();
        Columns(entry)
            .Read("Type", offer._type)
            .Read("ItemID", offer._id)
            .Read("Price", offer._price)
            .Read("Amount", offer._count);
    }
    StoreCurrencies(reply);
    list = std::move(offers);
}

bool ShowPurchase(const Reply& reply) {
    if (!reply.Accept()) return false;
    // The rewards are read once and used twice, for the player's stock and for the box. They are
    // read before anything is changed, so a malformed list credits nothing.
    const std::vector<RewardInfo> rewards = ReadRewards(reply.Content()["reward"]);
    RoleMsgController::Instance().Receive(rewards);
    // Comes after `Receive`, so that the balances given by the server are the last to be written.
    StoreCurrencies(reply);
    OpenRewardBox(rewards);
    UISystem::Instance().DestroyLoadingBox();
    return true;
}

}  // namespace

void StoreMsgController::CSGetActivity() {
    SendRequest(MsgID::GetActivityReq);
}

void StoreMsgController::CSGetCard_Activity(int actId, int mode, const std::string& platform) {
    SendLoggedRequest(MsgID::GetCard_ActivityReq,
                      Json::Object({{"activityid", actId}, {"mode", mode}, {"platform", platform}}));
}

void StoreMsgController::CSExchangeByInspirationFragment() {
    SendRequest(MsgID::ExchangeByInspirationFragmentReq);
}

void StoreMsgController::CSExchangeByInspirationParticle() {
    SendRequest(MsgID::ExchangeByInspirationParticleReq);
}

void StoreMsgController::CSExchangeByCardBag(int Getamount, int classification, const std::string& platform,
                                             const std::string& targetId, const std::string& targettype) {
    SendLoggedRequest(MsgID::ExchangeByCardBagReq, Json::Object({{"amount", Getamount},
                                                                 {"classification", classification},
                                                                 {"platform", platform},
                                                                 {"target", targetId},
                                                                 {"targettype", targettype}}));
}

bool StoreMsgController::SCGetActivity(std::string_view message) {
    const Reply reply(message, "返回 获取活动 消息");
    if (!reply.Accept()) return false;

    // The whole listing is parsed before `activityDic` is touched, so one malformed activity does
    // not leave the table half updated.
    std::vector<ActivityInfo> listed;
    for (const Json& entry : reply.Content()["gatcha"]) listed.push_back(ReadActivity(entry));
    StoreCurrencies(reply);
    for (const ActivityInfo& activity : listed) {
        // A known activity is changed in place instead of being replaced, so whoever shares the
        // pointer, as an `ActivityInfoData` can, sees the new modes. If activity 7 came with modes
        // 1 and 2 and now has 2, with 1 overdue, the same object takes both lists and keeps its
        // name and times.
        if (const auto known = activityDic.ValueOr(activity.id)) {
            engine::LogInfo("更新活动");
            known->modes = activity.modes;
            known->overduemodes = activity.overduemodes;
        } else {
            activityDic.Add(activity.id, std::make_shared<ActivityInfo>(activity));
        }
    }

    // The main window is closed only after the listing has been accepted and stored; a refused
    // reply leaves it open.
    if (const auto hub = UISystem::Instance().FindWindow<MainUI>()) UISystem::Instance().DestroyWindow(hub);
    ShowInStore(&StoreUI::RefreshPageBtn);
    return true;
}

bool StoreMsgController::SCGetCard_Activity(std::string_view message) {
    // A refused draw ends here without a new listing. After an accepted one, the reply to the
    // request below passes through `SCGetActivity`, which brings the modes up to date and
    // refreshes the store's page buttons.
    if (!ShowPurchase(Reply(message, "返回卡包活动  抽卡 消息"))) return false;
    CSGetActivity();
    return true;
}

bool StoreMsgController::SCExchangeByInspirationFragment(std::string_view message) {
    const Reply reply(message, "返回 灵感碎片兑换 消息");
    if (!reply.Accept()) return false;
    StoreOffers(reply, reply.Content()["exchange"], inspirationFragmenList);
    ShowInStore(&StoreUI::ShowInspirationFragmenList);
    return true;
}

bool StoreMsgController::SCExchangeByInspirationParticle(std::string_view message) {
    const Reply reply(message, "返回灵感粒子兑换 消息");
    if (!reply.Accept()) return false;
    // The fragment offers are taken straight from their key, while these rows are fetched through
    // `RowsInContent`. From there on both kinds are read with the same columns.
    StoreOffers(reply, RowsInContent(reply.Content(), "itemexchange"), inspirationParticleList);
    ShowInStore(&StoreUI::ShowInspritationParticleList);
    return true;
}

bool StoreMsgController::SCExchangeByCardBag(std::string_view message) {
    // Unlike a draw, this exchange does not ask for the activities again.
    return ShowPurchase(Reply(message, "返回 卡包活动兑换 消息"));
}

}  // namespace torvi
