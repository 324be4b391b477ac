#pragma once

#include "engine/scene/object.h"

namespace engine {
class Button;
class Label;
class Picture;
}  // namespace engine

namespace torvi {

struct ActivityInfo;

/// The page of one card draw, with a button for each way to draw.
class ActivityContent : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/StoreUI/Page/ActPanel";

    static void Describe(engine::Schema<ActivityContent>& schema);

    const std::shared_ptr<ActivityInfo>& Info() const { return _info; }
    void SetData(std::shared_ptr<ActivityInfo> info);
    /// Switches off the buttons of the modes that have run out. None is ever switched on again.
    void BtnActiveCtrl();
    /// Once for each page: it adds the buttons' handlers. Only draws of one mode or of three get any.
    void Show();
    void OnGetCard(int activityId, int mode, int payType, int price);

    engine::Ref<engine::Button> btLeft, btCenter, btRight;
    engine::Ref<engine::Label> OpenOrOverTime;
    std::vector<engine::Callback<>> el, ec, er;

private:
    /// Of the modes 1 to 3; empty for any other.
    engine::Ref<engine::Button> ButtonOf(int mode) const;
    void Wire(const engine::Ref<engine::Button>& button, int mode);

    std::shared_ptr<ActivityInfo> _info;
};

/// The caption of a button in the store's column of pages.
class PageBtnItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/StoreUI/PageBtn";

    static void Describe(engine::Schema<PageBtnItem>& schema);

    void SetData(std::shared_ptr<ActivityInfo> info) { _info = std::move(info); }
    void ShowItem();

    engine::Ref<engine::Label> activityName;
    engine::Ref<engine::Picture> signTex;
    std::shared_ptr<ActivityInfo> _info;
};

/// Makes a page's button stand out while its toggle is on.
class PageBtnToggle : public engine::Component {
public:
    static void Describe(engine::Schema<PageBtnToggle>& schema);

    void IsActive();
};

}  // namespace torvi
