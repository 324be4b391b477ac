#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "controllers/features/expedition_records.h"

namespace torvi {

/// The expeditions' traffic, and the pool and the posts that their screens read. Every change asks for the posts again.
class ExpeditionMsgController {
public:
    static ExpeditionMsgController& Instance() { return engine::Shared<ExpeditionMsgController>(); }

    void CSGetExpeditionPosts();
    void CSStartExpedition(const std::vector<int>& memberIdList, int postId);
    /// Calls a team back.
    void CSPauseExpedition(int expeditionId);
    void CSTakeExpeditionRewards(int expeditionId);
    /// Sends nothing: the protocol has a number for this request, but no content.
    void CSUpGradeRoleOfExpedition() {}

    bool SCGetExpeditionPosts(std::string_view message);
    bool SCStartExpedition(std::string_view message) { return OnTeamChanged(message, "返回开始远征消息"); }
    bool SCPauseExpedition(std::string_view message) { return OnTeamChanged(message, "返回暂停远征消息"); }
    bool SCTakeExpeditionRewards(std::string_view message);
    bool SCUpGradeRoleOfExpedition(std::string_view message);

    /// Each selects its post and clears the other two selections.
    void SetData(std::shared_ptr<CompletedPostInfo> post);
    void SetData(std::shared_ptr<GoingExpeditionPostInfo> post);
    void SetData(std::shared_ptr<AwaitExpeditionPostInfo> post);
    void SetPlayerInfo(int level, int exp) { expeditionPlayerInfo = {level, exp}; }

    ExpeditionRoles charaPoolDic;
    Table<int, AwaitExpeditionPostInfo> awaitPostDic;
    Table<int, GoingExpeditionPostInfo> goingPostDic;
    Table<int, CompletedPostInfo> completedPostDic;
    ExpeditionPlayerInfo expeditionPlayerInfo;
    /// Null until the posts have come.
    std::shared_ptr<ExpeditionProerty> expeditionProperty;

    // The selected post. A new list of posts leaves it as it is.
    std::shared_ptr<CompletedPostInfo> com_info;
    std::shared_ptr<GoingExpeditionPostInfo> going_info;
    std::shared_ptr<AwaitExpeditionPostInfo> await_info;

private:
    bool OnTeamChanged(std::string_view message, std::string_view logPrefix);
    void ClearSelection();
};

}  // namespace torvi
