#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Label;
class Panel;
class ScrollBar;
class TextInput;
}  // namespace engine

namespace torvi {

/// The on-screen log console, with a command line. Without one in the loaded scenes its lines are dropped.
/// Main thread only.
class DebugLog : public engine::Component {
public:
    static void Describe(engine::Schema<DebugLog>& schema);
    /// Empty when there is no console.
    static engine::Ref<DebugLog> Instance();

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    /// Runs the typed command: hide, show, clear, load or quit.
    void OnSubmit();

    engine::Ref<engine::Label> m_pobjLabel;
    engine::Ref<engine::TextInput> m_pobjInput;
    engine::Ref<engine::ScrollBar> m_pobjScrollBar;
    engine::Ref<engine::Panel> m_pobjLogPanel;
    int m_n32CurrScene = 0;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    static void Write(std::string_view colorCode, std::string_view text);
    void Append(std::string_view line);
    /// False when the words are no command. A command that fails sets `error`.
    bool Execute(const std::vector<std::string>& words, std::string& error);
    std::string LoadScene(const std::vector<std::string>& words);
};

}  // namespace torvi
