#pragma once

#include <array>

#include "story/windows/story_window.h"

namespace engine {
class Label;
}

namespace torvi {

/// The title window of the start scene, with a developers' form that stores a server address and a device id.
class LoginUI : public StoryWindow {
public:
    static void Describe(engine::Schema<LoginUI>& schema);

    void OnStartGame();
    void showSettingForm() { ShowForm(true); }
    void hideSettingForm() { ShowForm(false); }
    /// Stores whatever the form shows.
    void Login();
    /// These two do nothing: the language is chosen in the settings window.
    void EnLang() {}
    void ChLang() {}
    /// Makes way for the online game.
    void DestoryLoginUI() { Owner().DestroyAtFrameEnd(); }

    engine::Ref<engine::Label> serverIp, serverPort, virtualUdid;
    engine::Ref<engine::Object> settingForm, title;

private:
    struct FormField {
        engine::Label& label;
        const char* key;
        const char* prompt;
    };

    void OnFirstFrame() override;
    std::array<FormField, 3> FormFields() const;
    void ShowForm(bool show);
};

}  // namespace torvi
