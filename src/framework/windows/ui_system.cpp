/*
 * Opens, orders and closes the layers of the UI. Open instantiates a template and finds its
 * component; the result is then registered before its own start-up runs, since windows and boxes
 * ask this class whether they are on top. Windows and message boxes act as stacks whose last entry
 * is on top, while notices and dialogues are queues that close from the front. References to
 * objects destroyed elsewhere are pruned before the top is looked up or a queue's head is
 * compared. A shown loading box holds back controller input.
 */
#include "framework/windows/ui_system.h"

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/widget.h"
#include "framework/debug_log.h"
#include "framework/windows/general_message_box.h"
#include "framework/windows/ui_loading.h"
#include "framework/windows/ui_notice.h"
#include "framework/windows/world_manager.h"

namespace torvi {
namespace {

/// The last step of a path that is not empty.
std::string NameOf(std::string_view path) {
    constexpr std::string_view kSeparators = "/\\";
    // Trailing separators go first, so "GUI/Shop/" gives "Shop". A search that finds nothing
    // returns npos, and adding 1 wraps it to 0: a path without separators is kept whole, and one
    // made only of separators becomes empty.
    path = path.substr(0, path.find_last_not_of(kSeparators) + 1);
    return std::string(path.substr(path.find_last_of(kSeparators) + 1));
}

/// Takes every touch that misses the box's own controls.
void AddClickBlocker(engine::Object& box) {
    constexpr int kDepth = -10;
    constexpr engine::Vec2 kSize{10000, 10000};
    const engine::Ref<engine::Object> blocker = engine::Object::Create("Blocker", &box);
    blocker->Add<engine::Widget>()->SetDepth(kDepth);
    blocker->Add<engine::TouchArea>()->SetSize(kSize);
}

/// Destroys the head of a queue, when that is `entry`.
template <class T>
bool RemoveHead(std::deque<engine::Ref<T>>& queue, const engine::Ref<T>& entry) {
    // Dead entries in front would otherwise hide the live head. `entry` must not refer into the
    // queue, since pop_front ends that element before `entry` is used again.
    std::erase(queue, nullptr);
    if (queue.empty() || queue.front() != entry) return false;
    queue.pop_front();
    entry->Owner().DestroyNow();
    return true;
}

}  // namespace

UISystem& UISystem::Instance() {
    UISystem& instance = engine::Shared<UISystem>();
    // Runs on each access, but Init returns at once after the first call, even when that call is
    // still in progress.
    instance.Init();
    return instance;
}

engine::Ref<engine::Object> UISystem::Place(std::string_view path) {
    const engine::Ref<engine::Object> original = engine::LoadTemplate(path);
    if (!original) return nullptr;
    const engine::Ref<engine::Object> object = engine::Instantiate(original, uiCamera ? &uiCamera->Owner() : nullptr);
    if (object) object->ResetLocalPose();
    return object;
}

template <class T>
engine::Ref<T> UISystem::Open(std::string_view path, std::string_view pathPrefixInWarning) {
    const engine::Ref<engine::Object> object = uiCamera ? Place(path) : nullptr;
    if (!object) {
        DebugLog::LogWarning(fmt::format("GUI prefab {}{} could not found!", pathPrefixInWarning, path));
        return nullptr;
    }
    const engine::Ref<T> component = object->Get<T>();
    if (!component) {
        engine::LogError("{} has no {}", path, engine::ShortNameOf(typeid(T)));
        // The caller gets no reference to an object without the component, so the object is
        // removed here instead of staying under the camera.
        object->DestroyNow();
    }
    return component;
}

void UISystem::DropDestroyedWindows() {
    std::erase_if(m_listWindows, [](const engine::Ref<UIWindow>& window) { return !window; });
    std::erase_if(m_dictWindows, [](const auto& entry) { return !entry.second; });
}

engine::Ref<UIWindow> UISystem::RootWindow() {
    DropDestroyedWindows();
    return m_listWindows.empty() ? nullptr : m_listWindows.front();
}

engine::Ref<UIWindow> UISystem::WindowFromTop(std::size_t steps) {
    DropDestroyedWindows();
    return steps < m_listWindows.size() ? m_listWindows.rbegin()[steps] : nullptr;
}

engine::Ref<UIWindow> UISystem::CreateWindow(std::string_view path) {
    const std::string name = NameOf(path);
    if (name.empty()) return nullptr;
    DropDestroyedWindows();
    if (const auto open = m_dictWindows.find(name); open != m_dictWindows.end()) {
        // The list and the dictionary hold the same windows, so this finds the entry. The rotation
        // keeps the others in order: [A, B, C] with A reopened becomes [B, C, A], and B is then
        // the root.
        const auto entry = std::ranges::find(m_listWindows, open->second);
        std::rotate(entry, entry + 1, m_listWindows.end());
        return open->second;
    }

    const engine::Ref<UIWindow> window = Open<UIWindow>(path);
    if (!window) return nullptr;
    window->Owner().SetName(name);
    m_dictWindows.emplace(name, window);
    m_listWindows.push_back(window);
    window->Create();
    return window;
}

engine::Ref<UIWindow> UISystem::CreateRootWindow(std::string_view path) {
    while (const engine::Ref<UIWindow> top = TopWindow()) DestroyWindow(top);
    return CreateWindow(path);
}

void UISystem::DestroyWindow(engine::Ref<UIWindow> window) {
    // The window leaves both containers before its Destroy runs, so TopWindow already gives the
    // next one. An unknown window only causes a warning and is still destroyed.
    if (std::erase_if(m_dictWindows, [&window](const auto& entry) { return entry.second == window; }) == 0) {
        DebugLog::LogWarning("Try to destroy an unexist layer!");
    }
    std::erase(m_listWindows, window);
    if (!window) return;
    window->Destroy();
    // The reference is tested again in case Destroy has already removed the object.
    if (window) window->Owner().DestroyNow();
    if (const engine::Ref<UIWindow> top = TopWindow()) top->Reshow();
}

engine::Ref<UIWindow> UISystem::Backward() {
    if (!SecondWindow()) return nullptr;
    DestroyWindow(TopWindow());
    const engine::Ref<UIWindow> top = TopWindow();
    if (top) top->Reshow();
    return top;
}

engine::Ref<UIMessageBox> UISystem::TopMessageBox() {
    std::erase(m_pqueMessageBox, nullptr);
    return m_pqueMessageBox.empty() ? nullptr : m_pqueMessageBox.back();
}

engine::Ref<UILayer> UISystem::TopLayer() {
    if (const engine::Ref<UIMessageBox> box = TopMessageBox()) return box;
    return TopWindow();
}

engine::Ref<UIMessageBox> UISystem::CreateMessageBox(std::string_view path) {
    const engine::Ref<UIMessageBox> box = Open<UIMessageBox>(path);
    if (!box) return nullptr;
    box->Owner().SetName(NameOf(path));
    AddClickBlocker(box->Owner());
    // Must come before Create, because the box's Show does nothing unless it is on top.
    m_pqueMessageBox.push_back(box);
    box->Create();
    WorldManager::Instance()->EnableEvent(false);
    return box;
}

void UISystem::DestroyMessageBox(engine::Ref<UIMessageBox> box) {
    // The empty case needs its own test: with no box open, TopMessageBox is empty too, and
    // pop_back on an empty vector is undefined.
    if (!box || box != TopMessageBox()) return engine::LogError("Try to destroy a non-top MessageBox");
    m_pqueMessageBox.pop_back();
    box->Owner().DestroyNow();
    WorldManager::Instance()->EnableEvent(true);
    if (const engine::Ref<UIMessageBox> next = TopMessageBox()) next->Show();
}

void UISystem::PopGeneralMessageBox(std::string_view infoId, std::string_view infoText,
                                    engine::Callback<int> callback) {
    const auto box = CreateMessageBox<GeneralMessageBox>("GUI/General/GeneralMessageBox");
    if (!box) return;
    box->Init(std::string(infoId), "");
    // Init comes first, so that a given text replaces the string of `infoId`.
    if (!infoText.empty()) box->setInfoText(std::string(infoText));
    box->SetCallback(std::move(callback));
}

engine::Ref<UIDialogue> UISystem::CreateDialogue(std::string_view path) {
    const engine::Ref<UIDialogue> dialogue = Open<UIDialogue>(path, "GUI/");
    if (!dialogue) return nullptr;
    m_queDialogue.push_back(dialogue);
    dialogue->Create();
    WorldManager::Instance()->EnableEvent(false);
    return dialogue;
}

void UISystem::DestroyDialogue(engine::Ref<UIDialogue> dialogue) {
    if (RemoveHead(m_queDialogue, dialogue)) WorldManager::Instance()->EnableEvent(true);
}

engine::Ref<UINotice> UISystem::CreateNotice() {
    const engine::Ref<UINotice> notice = Open<UINotice>("GUI/General/NoticeUI");
    if (!notice) return nullptr;
    // Only live notices may count below; a destroyed one would keep the new notice waiting for a
    // turn.
    std::erase(m_queNotices, nullptr);
    m_queNotices.push_back(notice);
    notice->OnLoad();
    if (m_queNotices.size() == 1) notice->Show();
    return notice;
}

void UISystem::DestroyNotice(engine::Ref<UINotice> notice) {
    if (RemoveHead(m_queNotices, notice) && !m_queNotices.empty()) m_queNotices.front()->Show();
}

engine::Ref<UILoading> UISystem::CreateLoadingBox(std::string_view path) {
    // Place runs only when the earlier tests pass, so a box already shown is not overwritten.
    if (inLoading() || !uiCamera || !(m_pobjLoadingBox = Place(path))) return nullptr;
    m_pobjLoadingBox->SetName("LoadingUI");
    return m_pobjLoadingBox->Get<UILoading>();
}

void UISystem::DestroyLoadingBox() {
    // inLoading turns false because the reference goes empty with its object.
    if (m_pobjLoadingBox) m_pobjLoadingBox->DestroyNow();
    WorldManager::Instance()->EnableEvent(true);
}

void UISystem::UpdateJoystickInput() {
    if (const engine::Ref<UILayer> top = TopLayer(); top && !inLoading()) top->UpdateJoystickInput();
}

}  // namespace torvi
