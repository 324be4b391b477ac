/*
 * Runs the title window and its settings form. The form's three fields are described once, in
 * `FormFields`, which both the filling on the first frame and the storing in `Login` walk through,
 * so a value is read back under the key it was stored with. Starting the game goes through a black
 * screen, behind which the story menu is opened.
 */
#include "story/windows/login_ui.h"

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "framework/transfer_view_effect.h"
#include "online/analytics/statistic_tools.h"
#include "story/story_flow.h"

namespace torvi {

void LoginUI::Describe(engine::Schema<LoginUI>& schema) {
    schema.Required("serverIp", &LoginUI::serverIp)
        .Required("serverPort", &LoginUI::serverPort)
        .Required("virtualUdid", &LoginUI::virtualUdid)
        .Required("settingForm", &LoginUI::settingForm)
        .Required("title", &LoginUI::title)
        .Operation("OnStartGame", &LoginUI::OnStartGame)
        .Operation("showSettingForm", &LoginUI::showSettingForm)
        .Operation("hideSettingForm", &LoginUI::hideSettingForm)
        .Operation("Login", &LoginUI::Login)
        .Operation("EnLang", &LoginUI::EnLang)
        .Operation("ChLang", &LoginUI::ChLang)
        .Operation("DestoryLoginUI", &LoginUI::DestoryLoginUI);
}

// A further field needs an entry here and a larger array size; the loops follow by themselves.
std::array<LoginUI::FormField, 3> LoginUI::FormFields() const {
    return {{{*serverIp, "serverIp", "Press serverIP"},
             {*serverPort, "serverPort", "Press serverPort"},
             {*virtualUdid, "virtualUdid", "Press virtualUdid"}}};
}

void LoginUI::OnFirstFrame() {
    for (const FormField& field : FormFields()) {
        std::string text = engine::Prefs().GetString(field.key);
        // An empty stored text counts as none and gives way to the prompt.
        if (text.empty()) text = field.prompt;
        // The input gets the text as well as the label, because `Login` prefers the input's value.
        if (const auto input = field.label.GetInParents<engine::TextInput>()) input->SetValue(text);
        field.label.SetText(std::move(text));
    }
    settingForm->SetActive(false);
}

void LoginUI::Login() {
    for (const FormField& field : FormFields()) {
        // The label of an input shows only the end of a long text.
        const auto input = field.label.GetInParents<engine::TextInput>();
        engine::Prefs().SetString(field.key, input ? input->Value() : field.label.Text());
    }
    engine::Prefs().Save();
}

// The form and the title take turns, so exactly one is switched on.
void LoginUI::ShowForm(bool show) {
    settingForm->SetActive(show);
    title->SetActive(!show);
}

void LoginUI::OnStartGame() {
    StatisticTools::Instance().SetMiningData("Click OnStartGame", "");
    // Runs from the transition, not from the tap, so the change of window is hidden.
    const auto whileBlack = [this] {
        StatisticTools::Instance().SetMiningData("StartScreen", "");
        GoTo(kStoryMenuWindow);
    };
    TransferViewEffect::Instance().showBlackScreenExchange({this, whileBlack});
}

}  // namespace torvi
