#pragma once

#include "controllers/features/expedition_records.h"
#include "engine/scene/object.h"

namespace engine {
class Grid;
class Label;
class Sprite;
}  // namespace engine

namespace torvi {

/// One post on the expedition board. Which of its three records is set decides what it shows and what a click does.
class ExpeditionPostItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionItem";

    static void Describe(engine::Schema<ExpeditionPostItem>& schema);

    void SetData(std::shared_ptr<CompletedPostInfo> post) { com_info = std::move(post); }
    void SetData(std::shared_ptr<GoingExpeditionPostInfo> post) { going_info = std::move(post); }
    void SetData(std::shared_ptr<AwaitExpeditionPostInfo> post) { await_info = std::move(post); }
    void ShowItem();
    /// Always builds four places. `members` may be null.
    void ShowCharaInExpedition(const ExpeditionRoles* members);
    /// Collects the abilities asked for, and shows the low and high rewards. A finished post has neither.
    void SetExpediAbiliData();
    void SetExpedAbiliList();
    /// Takes a finished post's rewards, or opens the team window for any other.
    void ShowTeam();

    engine::Ref<engine::Label> expeditionLevel, expeditionName, useTime, remainTime;
    engine::Ref<engine::Grid> RewardGrid, roleGrid, propertyGrid;
    engine::Ref<engine::Sprite> mask, clockSpr;
    engine::Ref<engine::Object> doingSign, finishSign;
    std::shared_ptr<CompletedPostInfo> com_info;
    std::shared_ptr<GoingExpeditionPostInfo> going_info;
    std::shared_ptr<AwaitExpeditionPostInfo> await_info;
    std::vector<int> expedAbiliList;
    std::vector<int> chaExpediIdList;

private:
    void ShowPost(const ExpeditionPost& post);
};

}  // namespace torvi
