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

struct Fix {
    std::string_view label;
    std::string_view freshStep;
};

constexpr Fix kFixes[] = {
    {"修复战斗", "1_21"}, {"修复卡组", "2_17"}, {"修复符文", "4_13"}, {"修复强化", "3_17"}, {"修复迷宫", "7_7"},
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

engine::Ref<GMTool> GMTool::instance() {
    return engine::Shared<OpenPanel>().panel;
}

void GMTool::Toggle() {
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
