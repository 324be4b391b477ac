#pragma once

#include "engine/core/files.h"
#include "engine/platform/native_bridge.h"
#include "framework/framework_fixture.h"
#include "framework/game_client.h"
#include "support/loopback.h"

namespace torvi {

/// The started framework, with every address pointing at one loopback port that the test serves.
class OnlineTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        GameClient& client = Settings();
        client.m_strPassPortLoginURL = client.GameServerHost = client.XboxDelegateAuthURL = server.Url();
        client.m_ReflectionServerIP = "localhost";
        client.m_ReflectionServerPort = std::to_string(server.Port());
        client.m_strGameID = "G";
        client.m_bUseFakeUDID = true;
        client.m_strTestUDID = "U";
        client.m_strClientType = "C";
        client.m_strReleaseChannel = "R";
        client.m_strLocale = "L";
        client.resetPP();
    }

    static GameClient& Settings() { return *GameClient::Instance(); }

    /// Closes the top box, and tells whether it showed that text.
    bool DismissBox(std::string_view text) {
        Step(2);
        const engine::Ref<UIMessageBox> box = Ui().TopMessageBox();
        if (!box) return false;
        const auto labels = box->Owner().GetAllInChildren<engine::Label>();
        const bool shown = std::ranges::any_of(labels, [text](const auto& label) { return label->Text() == text; });
        box->Confirm();
        return shown;
    }

    /// Whether any file of the data folder holds the text.
    bool StoredInTheClear(std::string_view text) const {
        for (const auto& file : std::filesystem::recursive_directory_iterator(environment.dataFolder)) {
            if (engine::ReadFile(file).value_or("").find(text) != std::string::npos) return true;
        }
        return false;
    }

    support::PeerListener server{*this};
};

/// Stands in for the phone's side, and writes down each call as "class.member.method(arguments)".
class RecordingBridge : public engine::NativeBridge {
public:
    static RecordingBridge& Install() {
        const auto bridge = std::make_shared<RecordingBridge>();
        engine::SharedState::Current().Install<engine::NativeBridge>(bridge);
        return *bridge;
    }

    bool IsAvailable() const override { return true; }
    engine::NativeTarget Find(std::string_view className, std::string_view member) override {
        return {std::string(className), std::string(member)};
    }
    std::string Call(const engine::NativeTarget& target, std::string_view method,
                     const std::vector<engine::NativeArgument>& arguments) override {
        std::string list;
        for (const engine::NativeArgument& argument : arguments) {
            list += (list.empty() ? "" : ", ") +
                    std::visit([](const auto& value) { return testing::PrintToString(value); }, argument);
        }
        calls_.push_back(fmt::format("{}.{}.{}({})", target.className, target.member, method, list));
        return "answer";
    }

    std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

private:
    std::vector<std::string> calls_;
};

}  // namespace torvi
