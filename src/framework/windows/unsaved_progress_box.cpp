#include "framework/windows/unsaved_progress_box.h"

#include "data/language/string_id_table.h"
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
        case engine::StoreProblem::NotReadable: return "UI_SAVE_NOT_READABLE";
    }
    return "";
}

std::string FolderOfStore() {
    std::error_code unknown;
    const std::filesystem::path folder = engine::Prefs().File().parent_path();
    const std::filesystem::path whole = std::filesystem::absolute(folder, unknown);
    return (unknown ? folder : whole).lexically_normal().string();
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
