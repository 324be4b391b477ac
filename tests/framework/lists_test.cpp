#include "engine/ui/grid.h"
#include "framework/framework_fixture.h"
#include "framework/lists/endless_list.h"
#include "framework/lists/row_recycler.h"

namespace torvi {
namespace {

using ::testing::ElementsAre;

struct WordRow : UiItem {
    static void Describe(engine::Schema<WordRow>& schema) {
        schema.Extends<UiItem>().Operation("OnClick", &WordRow::OnClick);
    }
    void OnClick() { engine::LogInfo("picked {}", _data->_id); }
};

class Lists : public FrameworkTest {
protected:
    void Prepare(engine::Registry& registry) override {
        FrameworkTest::Prepare(registry);
        registry.Add<WordRow>();
        WriteContent("Row.object.json", R"({"Label": {"size": [300, 100]}, "WordRow": {}})");
    }

    engine::Ref<engine::Object> SpawnList(std::string_view component) {
        return SpawnUi(fmt::format(R"({{"Panel": {{"clip": [300, 500]}}, "ScrollView": {{}}, {},
            "children": [{{"name": "Grid", "position": [0, 200], "Grid": {{"cell": [0, 100]}}}}]}})",
                                   component));
    }

    static std::vector<std::string> Texts(const RowRecycler& list) {
        std::vector<std::string> texts;
        for (const RowRecycler::Item& item : list.m_objRecords) {
            if (item.m_pobjGameObject->IsActive()) texts.push_back(item.m_pobjGameObject->Get<engine::Label>()->Text());
        }
        return texts;
    }
};

TEST_F(Lists, TenRowsServeAWholeList) {
    const auto list = SpawnList(R"("ListCycle": {"m_objGrids": "Grid", "m_objPrefab": "@Row"})")->Get<ListCycle>();
    list->Init(25, [](int index, engine::Ref<engine::Object> row) {
        row->Get<engine::Label>()->SetText(std::to_string(index));
    });
    Step();
    list->ScrolBottom();
    Step(30);
    EXPECT_THAT(Texts(*list), ElementsAre("18", "19", "20", "21", "22", "23", "24"));
    list->ScrolUp();
    EXPECT_THAT(Texts(*list), ElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(list->m_objRecords.front().m_n32Index, -1);

    list->SetPrefabCount(3);
    list->Init(2, {});
    EXPECT_EQ(list->m_objRecords.size(), 10u);
    list->Clear();
    list->SetPrefabCount(3);
    list->Init(2, {});
    EXPECT_EQ(list->m_objGrids->Owner().ChildCount(), 3);
}

TEST_F(Lists, AJsonListShowsTheElementsOfAnArrayOnly) {
    const auto list = SpawnList(R"("DynamisObj": {"m_objGrids": "Grid", "m_objTarget": "@Row"})")->Get<DynamisObj>();
    list->m_CreateObjCallback = [](engine::Ref<engine::Object> row, const engine::Json& value) {
        row->Get<engine::Label>()->SetText(value.Text());
    };
    list->Init(engine::Json::Array({"a", 2}));
    EXPECT_THAT(Texts(*list), ElementsAre("a", "2"));
    list->Init(engine::Json::Object({{"a", 1}}));
    EXPECT_TRUE(Texts(*list).empty());
}

TEST_F(Lists, AnEndlessListPlacesPicksFlingsAndReusesItsRows) {
    const auto root = SpawnUi(R"({"Panel": {}, "WordManager": {"table": "Table", "wordPrefab": "@Row", "columns": 2},
        "children": [{"name": "Table", "TouchArea": {}, "EndlessScroller": {"windowHeight": 500}}]})");
    const auto manager = root->Get<WordManager>();
    const auto table = root->Find("Table");
    manager->RefreshCount(5);
    Step(2);
    EXPECT_EQ(manager->totalHeight, 300);
    EXPECT_EQ(table->Find("Item 3")->LocalPosition(), engine::Vec3(305, -108, 0));
    TapAt({640, 360 - 72});
    EXPECT_TRUE(Logged("picked 2"));

    manager->RefreshCount(40);
    Step();
    Drag({640, 100}, {640, 400});
    StepSeconds(2);
    EXPECT_EQ(table->LocalPosition().y, 1500);
    EXPECT_FALSE(table->Find("Item 0"));
    EXPECT_TRUE(table->Find("Item 30"));

    manager->columns = 0;
    manager->RefreshCount(3);
    Step();
    EXPECT_EQ(manager->itemlist.size(), 40u);
}

}  // namespace
}  // namespace torvi
