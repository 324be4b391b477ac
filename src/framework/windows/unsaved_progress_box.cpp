#include "framework/windows/unsaved_progress_box.h"

#include <vector>

#include <fmt/format.h>

#include "data/language/string_id_table.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

constexpr char kTemplate[] = "GUI/General/GeneralMessageBox";
constexpr char kTextId[] = "UI_SAVE_UNAVAILABLE";

const char* ReasonId(engine::StoreProblem problem) {
    switch (problem) {
        case engine::StoreProblem::DiskFull: return "UI_SAVE_DISK_FULL";
        case engine::StoreProblem::NotWritable: return "UI_SAVE_NOT_WRITABLE";
        case engine::StoreProblem::ReadOnlyDisk: return "UI_SAVE_READ_ONLY_DISK";
        case engine::StoreProblem::ReadOnlyFile: return "UI_SAVE_READ_ONLY_FILE";
        case engine::StoreProblem::PathTooLong: return "UI_SAVE_PATH_TOO_LONG";
        case engine::StoreProblem::NotReadable: return "UI_SAVE_NOT_READABLE";
    }
    return "";
}

/// The most characters of the folder that the box shows: its start and its end, which tell where it is.
constexpr std::size_t kFolderShown = 120;

/// `text` with characters taken from its middle so that at most `most` are left, the cut marked.
std::string ElideMiddle(std::string_view text, std::size_t most) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        engine::DecodeUtf8(text, at);
    }
    if (starts.size() <= most) return std::string(text);
    const std::size_t kept = most - 1;
    return fmt::format("{}…{}", text.substr(0, starts[kept / 2]),
                       text.substr(starts[starts.size() - (kept - kept / 2)]));
}

std::string FolderOfStore() {
    std::error_code unknown;
    const std::filesystem::path folder = engine::Prefs().File().parent_path();
    const std::filesystem::path whole = std::filesystem::absolute(folder, unknown);
    return ElideMiddle((unknown ? folder : whole).lexically_normal().string(), kFolderShown);
}

}  // namespace

engine::Ref<GeneralMessageBox> PopUnsavedProgressBox(engine::StoreProblem problem) {
    const auto box = UISystem::Instance().CreateMessageBox<GeneralMessageBox>(kTemplate);
    if (!box) return nullptr;
    box->Init(kTextId, "");
    box->setFormatInfo({UIString(ReasonId(problem)), FolderOfStore()});
    return box;
}

void TellUnsavedProgress() {
    // One box at a time: a save that fails while the player still reads of the last one adds nothing to it.
    static engine::Ref<GeneralMessageBox> shown;
    if (const std::optional<engine::StoreProblem> problem = engine::Prefs().TakeProblemReport(); problem && !shown) {
        shown = PopUnsavedProgressBox(*problem);
    }
}

}  // namespace torvi
