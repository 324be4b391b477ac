/*
 * Handles the replies to quest steps and the battles that come out of them. A step's reply either
 * sets up a battle or pays its rewards at once. For a battle, `SetUpBattle` stores the roster and
 * the quest's ids, `SendFinishFight` later reports the result with those ids, and `SCFinishFight`
 * pays out and shows the settlement. In both replies a "questreward" marks the quest as finished,
 * which takes it out of `questDic`.
 */
#include "controllers/features/phone_msg_controller.h"
#include "controllers/map/battle_setup.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "engine/core/log.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_system.h"
#include "world/map_site_info.h"
#include "world/settle_ui.h"
#include "world/team_ui.h"

namespace torvi {
namespace {

using engine::Json;

/// The id of the quest that the step or the battle has finished.
std::optional<int> FinishedQuest(const Reply& reply) {
    // The presence of the key decides, not its content, so an empty quest reward finishes the
    // quest too. The "questid" is read only in that case.
    if (!reply.Find("questreward")) return std::nullopt;
    return reply.Content()["questid"].ToInt();
}

void AnnounceGoods(const Json& goods) {
    for (const Json& entry : goods) {
        // The amount is 0 because the reward serves just to look up a name for the tip. Goods
        // without a name still get a tip, with the name left blank.
        const RewardInfo reward(entry["GoodsType"].ToInt(), entry["MoudleID"].ToInt(), 0);
        PopTips::ShowPopTips(fmt::format("恭喜获得道具 {} !", reward.GetName().value_or("")));
    }
}

/// The gold among the goods of a reward.
int CoinsWon(const Json& goods) {
    constexpr int kGold = 8;
    int coins = 0;
    // Entries of gold add up and other goods are passed over: 100 gold, 5 of another type and 50
    // gold make 150.
    for (const Json& entry : goods) {
        if (entry["GoodsType"].ToInt() == kGold) coins += entry["GoodsNum"].ToInt();
    }
    return coins;
}

}  // namespace

bool MapMsgController::SCDoQuest(std::string_view message) {
    const Reply reply(message, "返回执行消息");
    if (!reply.Accept()) {
        // If it was an answer on the phone, that will never be shown.
        PhoneMsgController::Instance().SetNeedRefreshPostData(false);
        return false;
    }

    const std::optional<int> finished = FinishedQuest(reply);
    const Json* battle = reply.Find("battle");
    // A battle takes precedence: nothing is paid out on this path, and `SCFinishFight` pays what
    // its own reply lists.
    if (battle) {
        SetUpBattle(*battle);
    } else if (const Json* reward = reply.Find("reward")) {
        if (reward->Size() > 0) engine::LogInfo("{}", reward->Dump());
        AnnounceGoods(*reward);
        RoleMsgController::Instance().Receive(ReadRewards(*reward));
        if (finished) {
            AnnounceGoods(reply.Content()["questreward"]);
            RoleMsgController::Instance().Receive(ReadRewards(reply.Content()["questreward"]));
        }
    }

    if (finished) questDic.Remove(*finished);
    // The entry serves only as a signal. The threads themselves are requested here, and
    // `SCGetAllPosts` closes the loading box once it has them.
    if (reply.Find("posts")) {
        PhoneMsgController::Instance().CSGetAllPosts();
        UISystem::Instance().CreateLoadingBox();
    }
    // After a battle has been set up the refresh waits for `SCFinishFight`.
    if (!battle) RefreshQuests();
    // Cleared last, because `SetUpBattle` finds the quest point through it.
    currentSitObj = nullptr;
    return true;
}

void MapMsgController::SetUpBattle(const Json& battle) {
    // Scene and stage are both read before either is stored, so a bad stage does not leave a new
    // scene paired with an old stage.
    std::string scene = battle["scene"].Text();
    const int stage = battle["stageid"].ToInt();
    battleSceneId = std::move(scene);
    SetBattleStageId(stage);

    // Scene and stage alone start nothing: the team window loads the scene only from this reply.
    const engine::Ref<MapSiteInfo> point = currentSitObj ? currentSitObj->Get<MapSiteInfo>() : nullptr;
    // The ids for the report at the end of the battle come from this point, so without it there
    // would be nothing to report the result under.
    if (!point || !point->_info) throw engine::Error("a battle cannot start outside a quest point");
    const QuestInfo& quest = *point->_info;
    // Roster and fight data must both be in place before the team window is told to load the
    // scene.
    BattleRoster::Instance() = ReadBattleRoster(battle);
    SetFightData(std::make_shared<FightInfo>(FightInfo{quest.questID, quest.questType, stage, quest.progress.stepId}));

    if (const auto team = UISystem::Instance().FindWindow<TeamUI>()) {
        team->LoadFightScene();
    } else {
        // Neither a scene load nor a quest list follows that would close it.
        UISystem::Instance().DestroyLoadingBox();
    }
}

void MapMsgController::SendFinishFight(const Enemies& enemies, int result) {
    // Relies on the `fightInfo` that `SetUpBattle` stored, so a battle from a quest step must have
    // come first.
    const FightInfo& fight = engine::Require(fightInfo, "the quest battle");
    CSFinishFight(enemies, fight.questid, fight.questtype, fight.stageId, fight.stepid, result);
}

void MapMsgController::CSFinishFight(const Enemies& enemies, int questId, int questType, int stageId, int stepId,
                                     int result) {
    Json body;
    // The enemies are listed only for a victory; otherwise the body has no "monsters" key at all.
    // Ids and levels go out as text, whereas "win" is sent as a number.
    if (result == kWon) {
        Json& monsters = body.Set("monsters", Json::Array());
        for (const std::shared_ptr<BattleEnemy>& enemy : enemies) {
            monsters.Add(Json::Object({{"id", std::to_string(enemy->id)}, {"level", std::to_string(enemy->level)}}));
        }
    }
    body.Set("questid", std::to_string(questId));
    body.Set("questtype", std::to_string(questType));
    body.Set("stage", std::to_string(stageId));
    body.Set("stepid", std::to_string(stepId));
    body.Set("win", result);
    SendLoggedRequest(Network::MsgID::FinishFightReq, body);
}

bool MapMsgController::SCFinishFight(std::string_view message) {
    const Reply reply(message, "返回结算消息");
    if (!reply.Accept()) return false;

    const std::optional<int> finished = FinishedQuest(reply);
    RoleMsgController& player = RoleMsgController::Instance();
    // Either list may be absent, and each one present is credited. Unlike in `SCDoQuest`, no tips
    // are shown, since the settlement window follows.
    for (const char* goods : {"reward", "questreward"}) {
        if (const Json* given = reply.Find(goods)) player.Receive(ReadRewards(*given));
    }
    player.currencyData.SetAll(CurrencyData::Read(reply.Content()["currency"]));
    const auto settlement = UISystem::Instance().CreateRootWindow(SettleUI::kTemplate).As<SettleUI>();
    // Counts the gold of "reward" alone, without that of "questreward". The coins are set before
    // the content is shown.
    if (const Json* reward = reply.Find("reward"); settlement && reward) {
        settlement->SetCoin(CoinsWon(*reward));
        settlement->ShowContent();
    }
    // Removed before the refresh, so that a reader of `questDic` no longer finds the finished
    // quest there.
    if (finished) questDic.Remove(*finished);
    RefreshQuests();
    return true;
}

}  // namespace torvi
