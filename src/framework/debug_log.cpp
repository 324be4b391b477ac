/*
 * Shows log lines in a label on screen and runs typed commands. The static log calls meet in
 * Write, which stamps a line, finds the console through Instance and appends to the label, or
 * queues the line while there is no label yet. One shared Console record holds the instance, the
 * search flag and the queue; OnCreate settles which component is the console, and OnFirstFrame
 * empties the queue for good. OnSubmit reads the input, hands its words to Execute and logs the
 * outcome.
 */
#include "framework/debug_log.h"

#include <optional>
#include <sstream>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/text_input.h"

namespace torvi {
namespace {

constexpr int kLinesKept = 100;
constexpr float kWindowHeight = 406;

struct Console {
    engine::Ref<DebugLog> instance;
    // True once a search has been made, so that a scene with no console is not searched again for
    // each log line. OnCreate clears it.
    bool searched = false;
    /// Lines that wait for the label, until the console's first frame.
    std::optional<std::vector<std::string>> m_listPending{std::in_place};
};

// Counts rows as wrapped on screen, so one long entry can count as several. Empty pieces are left
// out, such as one after the closing newline: "a\nb\n" gives 2.
int CountShownLines(const engine::Label& label) {
    const std::vector<std::string> lines = engine::Split(label.WrappedText(), '\n');
    return static_cast<int>(std::ranges::count_if(lines, [](const std::string& line) { return !line.empty(); }));
}

}  // namespace

void DebugLog::Describe(engine::Schema<DebugLog>& schema) {
    schema.Required("m_pobjLabel", &DebugLog::m_pobjLabel)
        .Required("m_pobjInput", &DebugLog::m_pobjInput)
        .Required("m_pobjScrollBar", &DebugLog::m_pobjScrollBar)
        .Required("m_pobjLogPanel", &DebugLog::m_pobjLogPanel)
        .Operation("OnSubmit", &DebugLog::OnSubmit);
}

engine::Ref<DebugLog> DebugLog::Instance() {
    Console& console = engine::Shared<Console>();
    if (!std::exchange(console.searched, true) && !console.instance) {
        if ((console.instance = engine::FindComponent<DebugLog>())) {
            console.instance->Owner().SetName("DebugRoot");
            console.instance->Owner().KeepAcrossScenes();
        }
    }
    return console.instance;
}

void DebugLog::Log(std::string_view text) {
    Write("", text);
}

void DebugLog::LogWarning(std::string_view text) {
    Write("[ffff00]", text);
}

void DebugLog::LogError(std::string_view text) {
    Write("[ff0000]", text);
}

void DebugLog::Write(std::string_view colorCode, std::string_view text) {
    const engine::Ref<DebugLog> console = Instance();
    if (!console) return;
    // Cut as the engine's log cuts, so that a reply of megabytes cannot stall the label.
    std::string line = fmt::format("{}{}: {}{}\n", colorCode, engine::DateTime::Now().Format("HH:mm:ss"),
                                   engine::Excerpt(text, engine::kMostLogLine), colorCode.empty() ? "" : "[-]");
    if (console->m_pobjLabel) {
        console->Append(line);
    } else if (auto& pending = engine::Shared<Console>().m_listPending) {
        pending->push_back(std::move(line));
    }
}

void DebugLog::OnCreate() {
    engine::Shared<Console>().searched = false;
    // The first console outlives scene loads, so one that arrives with a later scene finds itself
    // second and goes.
    if (Instance() != this) Owner().DestroyNow();
}

void DebugLog::OnFirstFrame() {
    const auto pending = std::exchange(engine::Shared<Console>().m_listPending, std::nullopt);
    for (const std::string& line : pending.value_or(std::vector<std::string>())) Append(line);
}

void DebugLog::OnFrame() {
    // At scroll value 0 the label sits at 0, and at 1 it is moved by all that exceeds the window:
    // a scaled height of 1006 gives y = -600, and -300 at 0.5.
    const float height = m_pobjLabel->Height() * m_pobjLabel->Owner().LocalScale().y;
    m_pobjLabel->Owner().SetLocalPosition({0, -(height - kWindowHeight) * m_pobjScrollBar->Value(), 0});
}

void DebugLog::Append(std::string_view line) {
    engine::Label& label = *m_pobjLabel;
    label.SetText(label.Text() + std::string(line));
    // Whole entries go first, so that no colour code is cut in two. A last entry that is too long alone loses its
    // start.
    while (CountShownLines(label) > kLinesKept) {
        const std::string_view text = label.Text();
        if (const std::size_t next = text.find('\n') + 1; next < text.size()) {
            // Trim takes off the final newline too, so it is put back; without it the next entry
            // would run on in the same row.
            label.SetText(std::string(engine::Trim(text.substr(next))) + '\n');
            continue;
        }
        std::vector<std::string> shown = engine::Split(engine::Trim(label.WrappedText()), '\n');
        std::string tail;
        // The count above found more than kLinesKept rows, so the subtraction cannot go below
        // zero. Of 130 rows, 30 to 129 stay, counted from 0.
        for (std::size_t i = shown.size() - kLinesKept; i < shown.size(); ++i) tail += shown[i] + '\n';
        return label.SetText(std::move(tail));
    }
}

void DebugLog::OnSubmit() {
    const std::string input = m_pobjInput->Value();
    if (input.empty()) return;
    std::istringstream stream(input);
    const std::vector<std::string> words{std::istream_iterator<std::string>(stream), {}};

    std::string error;
    // Execute runs before the echo is logged, so the echo of "clear" stays in the emptied label.
    // Text that is no command, blanks alone included, is logged as typed.
    Log(Execute(words, error) ? "[00ff00]command/> " + input + "[-]" : input);
    if (!error.empty()) Log("[ff0000]Error: " + error + "[-]");
    m_pobjInput->SetValue("");
}

bool DebugLog::Execute(const std::vector<std::string>& words, std::string& error) {
    const std::string command = words.empty() ? "" : words.front();
    if (command == "hide" || command == "show") {
        m_pobjLogPanel->Owner().SetActive(command == "show");
    } else if (command == "clear") {
        m_pobjLabel->SetText("");
    } else if (command == "load") {
        error = LoadScene(words);
    } else if (command == "quit") {
        engine::Shared<engine::Application>().Quit();
    } else {
        return false;
    }
    return true;
}

std::string DebugLog::LoadScene(const std::vector<std::string>& words) {
    if (words.size() < 2) return "Need Scene Index Param";
    engine::Scenes& scenes = engine::Shared<engine::Scenes>();
    const std::optional<int> index = engine::TryParseInt(words[1]);
    // With 4 scenes, 3 loads and 4 is refused; m_n32CurrScene changes only once the index has
    // passed.
    if (!index || *index < 0 || *index >= scenes.Count()) return "Bad Scene Index";
    m_n32CurrScene = *index;
    scenes.Load(m_n32CurrScene);
    return "";
}

}  // namespace torvi
