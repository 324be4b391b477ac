#pragma once

#include <memory>
#include <vector>

#include "data/tables/world_tables.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class Label;
}  // namespace engine

namespace torvi {

class Timer;

/// A quest point of a district: a node of the road network that shows the first of the quests starting there, as a
/// model in the scene and a title row over it.
class MapSiteInfo : public engine::Component {
public:
    static constexpr std::string_view kNormalModel = "Models/Site/SiteMoudle/NorActMoudle";
    static constexpr std::string_view kRewardModel = "Models/Site/SiteMoudle/RewActMoudle";
    static constexpr std::string_view kModelName = "moudle";

    static void Describe(engine::Schema<MapSiteInfo>& schema);
    /// The title countdowns of every point.
    static std::vector<std::shared_ptr<Timer>>& timerList();

    void ClearData() { questList.clear(); }
    void SetCurrentData() { _info = questList.empty() ? nullptr : questList.front(); }
    /// The model and the title row; none when the point shows no quest.
    std::optional<std::pair<engine::Ref<engine::Object>, engine::Ref<engine::Object>>> ShowItem(
        engine::Object& titleParent);
    void ShowDownTime(int seconds, engine::Ref<engine::Object> label, std::shared_ptr<QuestInfo> quest);
    /// Reads the shown quest again from the store.
    void RefreshData();
    /// Forgets the quest and hides the model of a point that has none left.
    void HideModel();

    engine::Ref<engine::Object> siteInfoUIPrefab;
    engine::Ref<engine::Object> siteShowPrefab;
    std::vector<std::shared_ptr<QuestInfo>> questList;
    int siteId = 0;
    std::shared_ptr<QuestInfo> _info;

private:
    /// The kind of model that the model was made for, so that another kind is swapped in.
    std::string_view modelKind_;
};

/// The trigger on a quest point's model: walking in reports a walk-in step.
class SitePointMoudle : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<SitePointMoudle>&) {}

private:
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;
};

/// The district window's quest panel: puts the quests on their points and keeps the title rows over them.
class SiteMsgUI : public engine::Component {
public:
    static void Describe(engine::Schema<SiteMsgUI>&) {}

    void Refresh();

    engine::Ref<engine::Camera> _camera;
    std::vector<engine::Ref<engine::Object>> sitePosList;
    std::vector<std::pair<engine::Ref<engine::Object>, engine::Ref<engine::Object>>> pointInfo;

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

}  // namespace torvi
