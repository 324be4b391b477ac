#pragma once

#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/pointer_listener.h"

namespace torvi {

struct UIItemData {
    int _id;
};

/// The table of an endless list: it follows a drag, flings on after it, and sends "OnClick" to the row nearest a tap.
class EndlessScroller : public engine::Component, public engine::PointerListener {
public:
    static void Describe(engine::Schema<EndlessScroller>& schema);

    void SunOnPress(bool pressed, const engine::Touch& touch) { pressed ? Press(touch) : Release(touch); }
    void SunOnDrag(const engine::Touch& touch);
    /// Both keep the table within its range.
    void SetPosition();
    void Drop() { SetPosition(); }

    float totalHeight = 0;
    float cellHeight = 0;
    /// The visible height.
    float windowHeight = 0;

private:
    void OnFrame() override;
    void OnPointerPress(bool pressed, const engine::Touch& touch) override { SunOnPress(pressed, touch); }
    void OnPointerDrag(const engine::Touch& touch) override { SunOnDrag(touch); }
    bool KeepsDrags() const override { return true; }

    void Press(const engine::Touch& touch);
    void Release(const engine::Touch& touch);
    void Grip(const engine::Touch& touch, bool takeTouches);
    void Click(const engine::Touch& touch);

    bool mIsDragging = false;
    bool mIsClickStart = false;
    // In world space: the press, and then the release; the first drag event; the table at the press.
    engine::Vec3 mDragStartPosition{0};
    engine::Vec3 mDragPosition{0};
    engine::Vec3 mStartPosition{0};
    float mCheckTime = 0;
    float mDeltaScrollY = 0;
};

/// A row of an endless list. It goes back to the object pool when it is far out of view.
class UiItem : public engine::Component {
public:
    static void Describe(engine::Schema<UiItem>& schema);

    /// For subclasses: both are called, in this order, whenever the row is given an item.
    virtual void SetData(int) {}
    virtual void ShowItem() {}

    std::optional<UIItemData> _data;
    engine::Ref<engine::Object> mParentTrans;
    engine::Ref<engine::Object> manager;

private:
    void OnFrame() override;
};

/// Keeps an endless list supplied with rows, from the object pool, for the items around its visible window.
class WordManager : public engine::Component {
public:
    static void Describe(engine::Schema<WordManager>& schema);

    /// Starts anew with that many items. With no columns it does nothing.
    void RefreshCount(int count);
    void SetData(UIItemData item, int index);

    engine::Ref<EndlessScroller> table;
    engine::Ref<engine::Object> wordPrefab;
    std::vector<UIItemData> itemlist;
    float cellWidth = 602;
    float cellHeight = 100;
    int columns = 1;
    int rows = 6;
    float cellPadiding = 8;
    float totalHeight = 0;
    bool isInIt = false;

private:
    void OnFrame() override;
};

}  // namespace torvi
