#pragma once

#include "data/tables/item_tables.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Grid;
class Label;
class Picture;
class ScrollView;
class Sprite;
}  // namespace engine

namespace torvi {

/// What the player owns, best rank first. It only shows, and only what there was when it opened.
class WareHouseUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/WareHouseUI/WareHouseUI";

    static void Describe(engine::Schema<WareHouseUI>& schema);

    void ShowCardList();
    void ShowOrderList();
    /// Without the experience items and the uncap materials.
    void ShowItemList();
    void HideUI();

    engine::Ref<engine::Grid> cardGrid, orderGrid, itemGrid;
    engine::Ref<engine::ScrollView> cardScroll, orderScroll, itemScroll;

private:
    void OnFirstFrame() override;
};

/// One command card, order or stack of items in the warehouse.
class WareItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/WareHouseUI/WareItem";

    static void Describe(engine::Schema<WareItem>& schema);

    void SetData(const ItemInfo& info);
    void ShowItem();
    void SetScroll();
    /// Nothing can be done with a thing here.
    void OnSelect() {}

    engine::Ref<engine::Picture> rank, itemTex, property;
    engine::Ref<engine::Object> propertyBg;
    engine::Ref<engine::Label> levelLabel, countLabel;
    /// Marks an order that somebody wears.
    engine::Ref<engine::Object> useBg;
    engine::Ref<engine::Object> useLabel;
    engine::Ref<engine::Sprite> select;
    std::optional<ItemInfo> _info;
    engine::Ref<WareHouseUI> wareUI;
};

}  // namespace torvi
