#pragma once

#include "data/tables/item_tables.h"
#include "engine/ui/pointer_listener.h"
#include "framework/windows/ui_message_box.h"
#include "screens/character/growth.h"

namespace engine {
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

/// An experience material, and how many of it the next strengthening is to use.
class StrengthMatrialItem : public UIMessageBox, public engine::PointerListener {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/ChaStrenglItem";

    static void Describe(engine::Schema<StrengthMatrialItem>& schema);

    /// A new row always starts with a use count of 0.
    void SetData(std::shared_ptr<ExpItemInfo> info, int owned, int /*useCount*/);
    void ShowData();
    void SetShowCount();
    void OnClick();

    engine::Ref<engine::Sprite> disableBg;
    engine::Ref<engine::Picture> itemTex, qualityTex;
    engine::Ref<engine::Sprite> selectedSign;
    /// Its first child is the label of the use count.
    engine::Ref<engine::Sprite> useCountBg;
    engine::Ref<engine::Label> haveCount, expLabel;
    std::shared_ptr<ExpItemInfo> _info;
    int _useCount = 0;
    int _haveCount = 0;
    /// While the row is held, it tells the window at this interval.
    float delay = 0.5f;
    bool isDown = false;
    double lastIsDownTime = 0;

private:
    void OnFrame() override;
    void OnPointerPress(bool pressed, const engine::Touch&) override;
    void OnPointerHover(bool over) override { isDown = isDown && over; }
};

/// A material that an uncap needs.
class BreakItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/BrakeMatrialItem";

    static void Describe(engine::Schema<BreakItem>& schema);
    /// Fills a list with what the next uncap of `target` costs.
    static void ListCost(engine::Object& list, const Growable& target);

    void SetData(std::shared_ptr<NormalItemInfo> item, int need, int have);
    void ShowItem();
    bool IsShort() const { return haveCount < needCount; }

    engine::Ref<engine::Sprite> disable, selectedSign;
    engine::Ref<engine::Picture> itemTex, qualityTex;
    engine::Ref<engine::Label> needAndTakeCount;
    std::shared_ptr<NormalItemInfo> info;
    int haveCount = 0, needCount = 0;
};

/// A material that dismantling gives.
class BreakDownItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/EqBreakDownItem";

    static void Describe(engine::Schema<BreakDownItem>& schema);
    /// Replaces the rows of a list by what dismantling `goods` gives.
    static void ListYield(engine::Object& list, const std::optional<Growable>& goods);

    void SetData(std::shared_ptr<NormalItemInfo> item, int units);
    void ShowItem();

    engine::Ref<engine::Picture> quality, itemTex;
    engine::Ref<engine::Label> countLabel;
    std::shared_ptr<NormalItemInfo> info;
    int count = 0;
};

/// An uncap piece in the pop-up of pieces.
class PieceBrakeItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/DebrisItem";

    static void Describe(engine::Schema<PieceBrakeItem>& schema);

    void SetData(std::shared_ptr<UnCapItemInfo> piece, int have);
    void ShowItem();
    void OnClick();

    engine::Ref<engine::Picture> quality;
    engine::Ref<engine::Sprite> item, selected;
    engine::Ref<engine::Label> count, name;
    std::shared_ptr<UnCapItemInfo> info;
    int haveCount = 0;
};

}  // namespace torvi
