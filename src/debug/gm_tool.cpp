/*
 * Draws a debug panel of buttons and builds a table of sample skills on first use. Toggle creates
 * or destroys the panel, and a shared reference to it tells which of the two is due. Once created,
 * the panel outlives scene changes and has its buttons drawn by OnGui. A repair button goes
 * through Request to the server, and a successful answer comes back as a message box.
 */
#include "debug/gm_tool.h"

#include "engine/net/package_cache.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/immediate_gui.h"
#include "framework/windows/general_message_box.h"
#include "framework/windows/ui_system.h"
#include "online/http/game_server.h"

namespace torvi {
namespace {

// Both views point at string literals, so a copy of a Fix stays valid in the callback that
// outlives the panel.
struct Fix {
    std::string_view label;
    std::string_view freshStep;
};

constexpr Fix kFixes[] = {
    {"修复战斗", "1_21"}, {"修复卡组", "2_17"}, {"修复符文", "4_13"}, {"修复强化", "3_17"}, {"修复迷宫", "7_7"},
};

constexpr std::string_view kHeroes[] = {"凯娅", "布拉姆", "苏薇", "奥林", "莉瑟", "托恩", "薇拉",
                                        "哈尔", "米娅",   "卡修", "伊芙", "罗维", "塞拉", "德安",
                                        "诺拉", "费恩",   "艾琳", "戈兰", "露希"};
constexpr std::string_view kElements[] = {"余烬", "寒霜", "惊雷", "疾风"};
constexpr std::string_view kForms[] = {"连斩", "之环", "冲击", "护壁", "箭雨", "之舞", "怒吼"};
// 19 heroes times 4 elements times 7 forms make 532 rows; a change to a list has to change
// kRowCount too.
static_assert(std::size(kHeroes) * std::size(kElements) * std::size(kForms) == SampleSkillTable::kRowCount);

struct SampleSkills {
    SampleSkills() {
        for (const std::string_view hero : kHeroes) {
            for (const std::string_view element : kElements) {
                for (const std::string_view form : kForms) {
                    // The id is taken before the row goes in, so ids count from 1; the second hero
                    // starts at 4 * 7 + 1 = 29.
                    rows.push_back(
                        {std::to_string(rows.size() + 1), fmt::format("{}{}", element, form), std::string(hero)});
                }
            }
        }
    }

    std::vector<SampleSkillTable::Row> rows;
};

struct OpenPanel {
    engine::Ref<GMTool> panel;
};

void Request(Fix fix) {
    engine::Form form;
    form.AddField("FreshStep", fix.freshStep);
    // Not bound to the panel: the message is shown even when that has been closed meanwhile.
    GameServer::Instance()->Request("user.php?do=EditFresh", form, [fix](const GameServer::Response& response) {
        if (response.Success()) GMTool::Message(fmt::format("{}成功", fix.label));
    });
}

}  // namespace

const std::vector<SampleSkillTable::Row>& SampleSkillTable::Rows() {
    return engine::Shared<SampleSkills>().rows;
}

engine::Ref<GMTool> GMTool::instance() {
    return engine::Shared<OpenPanel>().panel;
}

void GMTool::Toggle() {
    // The shared reference isn't reset here: it has to test as empty once the object is destroyed,
    // or the next call couldn't open a new panel.
    if (const engine::Ref<GMTool> panel = instance()) return panel->Owner().DestroyNow();
    engine::Shared<OpenPanel>().panel = engine::Object::Create()->Add<GMTool>();
}

void GMTool::Message(const std::string& text) {
    const auto box = UISystem::Instance().CreateMessageBox<GeneralMessageBox>("GUI/CommonWindows/Alpha_MsgBox");
    if (box) box->setInfoText(text);
}

void GMTool::OnCreate() {
    Owner().KeepAcrossScenes();
    engine::Shared<engine::ImmediateGui>().AddSource(this, {this, &GMTool::OnGui});
}

void GMTool::OnGui(engine::ImmediateGui& gui) {
    constexpr float kRowGap = 5;
    gui.BeginVertical();
    gui.BeginHorizontal();
    for (const Fix& fix : kFixes) {
        if (gui.Button(fix.label)) Request(fix);
    }
    gui.EndGroup();
    gui.Space(kRowGap);
    gui.BeginHorizontal();
    if (gui.Button("清除数据缓存")) engine::Prefs().DeleteAll();
    if (gui.Button("清除资源缓存")) engine::PackageCache::Clear();
    gui.EndGroup();
    gui.EndGroup();
}

}  // namespace torvi
