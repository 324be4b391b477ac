/*
 * Parses a server message, keeps its body, and turns parts of it into values for the handlers. A
 * handler builds a `Reply`, asks `Accept` whether to go on, and then reads the members it needs;
 * the list readers and the reward box take what it found.
 */
#include "controllers/session/reply.h"

#include "data/tables/table_reader.h"
#include "framework/debug_log.h"
#include "framework/widgets/rewards.h"
#include "framework/windows/ui_system.h"
#include "online/tcp/msg_processer.h"

namespace torvi {

Reply::Reply(std::string_view message, std::string_view logPrefix)
    : body_(Network::MsgProcesser::Deserialize(message)) {
    DebugLog::Log(fmt::format("{}{}{}", logPrefix, body_.Dump(), body_["code"].Dump()));
}

bool Reply::Accept() const {
    if (Succeeded()) return true;
    // Only a refusal closes the box here. After a success it is left as it is.
    UISystem::Instance().DestroyLoadingBox();
    return false;
}

// Looks up both levels by pointer, so that an absent member gives null here, whereas `Content()`
// raises an error without a content.
const engine::Json* Reply::Find(std::string_view member) const {
    const engine::Json* content = body_.Find("content");
    return content ? content->Find(member) : nullptr;
}

std::vector<int> ReadInts(const engine::Json& list) {
    std::vector<int> numbers;
    for (const engine::Json& element : list) numbers.push_back(element.ToInt());
    return numbers;
}

std::vector<RewardInfo> ReadRewards(const engine::Json& goods) {
    std::vector<RewardInfo> rewards;
    if (!goods.IsArray()) return rewards;
    for (const engine::Json& entry : goods) {
        // The entry is added before its columns are read. An error in between drops the whole
        // local list, so no caller sees a half-filled reward.
        RewardInfo& reward = rewards.emplace_back();
        Columns(entry).Read("GoodsType", reward._type).Read("MoudleID", reward._id).Read("GoodsNum", reward._count);
    }
    return rewards;
}

void OpenRewardBox(const std::vector<RewardInfo>& rewards) {
    if (const auto box = UISystem::Instance().CreateMessageBox<ReceiveRewardUI>(ReceiveRewardUI::kTemplate)) {
        box->ShowReward(rewards);
    }
}

}  // namespace torvi
