#pragma once

#include <memory>
#include <vector>

#include "controllers/map/map_records.h"
#include "data/tables/world_tables.h"
#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Label;
class Picture;
class ScrollBar;
}  // namespace engine

namespace torvi {

class Timer;

/// The world map: a marker for each district, and an action panel with the selected district's quests.
class MapUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/MapUI";
    static constexpr std::string_view kEnterBox = "GUI/MessageBox/EnterSiteMsgBox";

    static void Describe(engine::Schema<MapUI>& schema);
    static std::vector<std::shared_ptr<Timer>>& timerList();
    /// The marker's name of a district; empty for a district that has none.
    static std::string MarkerName(int districtId);
    /// Whether the scene of a district may be loaded: a district of the table whose scene the content holds.
    static bool IsDistrictScene(std::string_view name);

    void RefreshSiteInfo();
    void DetectionRay();
    void SetCurSelectSize(engine::Ref<engine::Object> marker) { currentSelectSite = std::move(marker); }
    void ShowSiteActionPanel();
    void RefreshActionData();
    void ShowDownTime(int seconds, engine::Ref<engine::Object> label, std::shared_ptr<QuestInfo> quest);
    void ShowScrollBar();
    void HideSiteActionPanel();
    void OnEnterSiteClick();
    void EnterSite();
    void HideUI();
    void ShowQuestUI();
    void Text();

    engine::Ref<engine::Object> backGround;
    engine::Ref<engine::ScrollBar> siteScrollBar;
    engine::Ref<engine::Label> SiteName;
    engine::Ref<engine::Object> siteActionPanel;
    engine::Ref<engine::Object> siteActionGrid;
    engine::Ref<engine::Label> enterCondiction;
    engine::Ref<engine::Label> enterLabel;
    bool isOpenAction = false;
    engine::Ref<engine::Object> currentSelectSite;

private:
    void OnFirstFrame() override;
    void OnFrame() override { DetectionRay(); }
    void StopRowCountdowns();
    std::shared_ptr<const DistrictInfo> SelectedDistrict() const;

    /// The frame in which the panel was closed: that release is the close button's, not a tap on the map.
    std::int64_t closedInFrame_ = -1;
};

/// A district's marker on the world map.
class SiteMoudle : public engine::Component {
public:
    static void Describe(engine::Schema<SiteMoudle>& schema);

    void SetData(std::shared_ptr<DistrictInfo> info) { _info = std::move(info); }
    void SetData(std::shared_ptr<SiteData> state) { _siteinfo = std::move(state); }
    void ShowItem();
    void OnSelect();

    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Picture> lockIcon;
    engine::Ref<engine::Object> rolePos;
    engine::Ref<engine::Object> timeDown;
    engine::Ref<engine::Label> timeDownLabel;
    engine::Ref<engine::Picture> clockIcon;
    engine::Ref<engine::Picture> lockTex;
    engine::Ref<engine::Picture> playerPosTex;
    std::shared_ptr<DistrictInfo> _info;
    std::shared_ptr<SiteData> _siteinfo;

private:
    void OnDestroy() override { StopCountdown(); }
    void ShowCountdown(int seconds, bool asksForTheMap);
    void StopCountdown();

    /// A marker counts down one thing at a time.
    std::shared_ptr<Timer> countdown_;
};

/// A district row with pictures of its own, for lists that a template may hold.
class SiteItem : public engine::Component {
public:
    static void Describe(engine::Schema<SiteItem>& schema);

    void SetData(std::shared_ptr<DistrictInfo> info) { _info = std::move(info); }
    void ShowItem();
    void OnClick();
    void ShowSelect();
    void HideSelect();

    engine::Ref<engine::Label> name;
    engine::Ref<engine::Picture> texture;
    engine::Ref<engine::Object> rolePos;
    std::shared_ptr<DistrictInfo> _info;
};

/// Asks whether to enter, return to, or change district.
class EnterSiteMsgBox : public UIMessageBox {
public:
    static void Describe(engine::Schema<EnterSiteMsgBox>& schema);

    void EnterSiteSure();
    void Hide();
    void ReturnSite();

    engine::Ref<engine::Label> content;

private:
    void OnFirstFrame() override;
};

}  // namespace torvi
