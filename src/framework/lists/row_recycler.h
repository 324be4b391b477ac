#pragma once

#include <deque>

#include "engine/core/json.h"
#include "engine/scene/object.h"

namespace engine {
class Grid;
class Panel;
class ScrollView;
}  // namespace engine

namespace torvi {

/// Shows a long list in a scroll view with a few rows: one that scrolls out at one end is refilled at the other.
class RowRecycler : public engine::Component {
public:
    static constexpr int kDefaultRowCount = 10;

    struct Item {
        int m_n32Index;
        engine::Ref<engine::Object> m_pobjGameObject;
    };

    static void Describe(engine::Schema<RowRecycler>& schema);

    /// Its parent is the scroll view, and its cell height the distance between rows.
    engine::Ref<engine::Grid> m_objGrids;
    /// In the order of their indices.
    std::deque<Item> m_objRecords;

protected:
    void FindView();
    void BuildRows(const engine::Ref<engine::Object>& original, int rowCount);
    void DestroyRows();
    /// Takes the view's present place as the top of the list.
    void MarkTop();
    void CheckRows();

    engine::Ref<engine::ScrollView> m_objDraggablePanel;
    engine::Ref<engine::Panel> m_objPanel;
    float m_fOrignalY = 0;
    float m_fLastY = 0;

private:
    virtual int ItemCount() const = 0;
    virtual void Fill(int index, const engine::Ref<engine::Object>& row) = 0;

    void OnFrame() override { CheckRows(); }
    void Assign(Item& item, int index);
};

/// A recycled list whose rows are filled by index.
class ListCycle : public RowRecycler {
public:
    using UpdateCallback = engine::Callback<int, engine::Ref<engine::Object>>;

    static void Describe(engine::Schema<ListCycle>& schema);

    void Init(int count, UpdateCallback callback);
    void Clear();
    /// The number of row objects. Ignored between `Init` and `Clear`.
    void SetPrefabCount(int count);
    void ResetPosition();
    /// Both do nothing while the items fit into the view.
    void ScrolBottom();
    void ScrolUp();
    /// Has no effect.
    void Show(bool) {}

    engine::Ref<engine::Object> m_objPrefab;

private:
    int ItemCount() const override { return m_n32Count; }
    void Fill(int index, const engine::Ref<engine::Object>& row) override { m_UpdateCallback(index, row); }
    /// By how much the items are taller than the view.
    float Overflow() const;
    void ScrollTo(float y);

    UpdateCallback m_UpdateCallback;
    engine::Vec4 clipRange{0};
    int m_n32Count = 0;
    int prefabCount = kDefaultRowCount;
    bool canChangeCount = true;
};

/// A recycled list whose rows are filled from the elements of a JSON array.
class DynamisObj : public RowRecycler {
public:
    using CreateObjCallback = engine::Callback<engine::Ref<engine::Object>, const engine::Json&>;

    static void Describe(engine::Schema<DynamisObj>& schema);

    /// Anything but an array shows no rows.
    void Init(engine::Json data);
    void Clear();

    engine::Ref<engine::Object> m_objTarget;
    CreateObjCallback m_CreateObjCallback;

private:
    int ItemCount() const override {
        return m_JsData.IsArray() && m_CreateObjCallback ? static_cast<int>(m_JsData.Size()) : 0;
    }
    void Fill(int index, const engine::Ref<engine::Object>& row) override { m_CreateObjCallback(row, m_JsData[index]); }

    engine::Json m_JsData;
};

}  // namespace torvi
