#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_window.h"

namespace engine {
class UiCamera;
class UiRoot;
}  // namespace engine

namespace torvi {

class UILoading;
class UINotice;

/// The window manager. It opens windows, boxes, dialogues, notices and the loading box from templates, under the UI
/// camera, and destroys them at once when they are closed. What is destroyed behind its back just drops out.
///
/// An operation that opens something gives an empty reference, and warns, when the template is missing.
class UISystem {
public:
    /// Outside these screen shapes the UI is letterboxed.
    static constexpr float MIN_ASPECT = 16.0f / 9;
    static constexpr float MAX_ASPECT = 19.0f / 9;
    static constexpr int kDesignHeight = 1080;

    static UISystem& Instance();
    /// Once: sets up the scene's UI root and camera, and adopts the window under the camera as the root window.
    void Init();
    void OnUpdate();
    void SetScreenRect();
    void Set3DScreenRect();
    /// Gives the controller's input to the top layer.
    void UpdateJoystickInput();

    /// A window is named by the last step of its path. One of that name that is open only moves to the top of the list.
    engine::Ref<UIWindow> CreateWindow(std::string_view path);
    template <class T>
    engine::Ref<T> CreateWindow(std::string_view path) {
        return CreateWindow(path).As<T>();
    }
    /// Closes every window first.
    engine::Ref<UIWindow> CreateRootWindow(std::string_view path);
    void DestroyWindow(engine::Ref<UIWindow> window);
    /// Closes the top window, unless it is the root, and gives the new top one.
    engine::Ref<UIWindow> Backward();
    /// The open window of that class that is nearest to the root, whether its object is active or not.
    template <class T>
    engine::Ref<T> FindWindow() const {
        for (const engine::Ref<UIWindow>& entry : m_listWindows) {
            if (engine::Ref<T> window = entry.As<T>()) return window;
        }
        return nullptr;
    }
    /// The open windows of that class, from the root up.
    template <class T>
    std::vector<engine::Ref<T>> FindWindows() const {
        std::vector<engine::Ref<T>> found;
        for (const engine::Ref<UIWindow>& entry : m_listWindows) {
            if (engine::Ref<T> window = entry.As<T>()) found.push_back(std::move(window));
        }
        return found;
    }

    /// Always a new box, on top of the stack.
    engine::Ref<UIMessageBox> CreateMessageBox(std::string_view path);
    template <class T>
    engine::Ref<T> CreateMessageBox(std::string_view path) {
        return CreateMessageBox(path).As<T>();
    }
    /// Only the top box can be closed.
    void DestroyMessageBox(engine::Ref<UIMessageBox> box);
    /// A box with one button. It shows `infoText`, or when that is empty the string `infoId`.
    void PopGeneralMessageBox(std::string_view infoId, std::string_view infoText, engine::Callback<int> callback = {});

    engine::Ref<UIDialogue> CreateDialogue(std::string_view path);
    void DestroyDialogue(engine::Ref<UIDialogue> dialogue);

    /// Notices run one after another. The caller gives the text with `Init`, in the same frame.
    engine::Ref<UINotice> CreateNotice();
    void DestroyNotice(engine::Ref<UINotice> notice);

    /// Gives nothing while a loading box is shown already.
    engine::Ref<UILoading> CreateLoadingBox(std::string_view path = "GUI/General/LoadingUI");
    void DestroyLoadingBox();
    bool inLoading() const { return static_cast<bool>(m_pobjLoadingBox); }

    engine::Ref<UIWindow> RootWindow();
    engine::Ref<UIWindow> TopWindow() { return WindowFromTop(0); }
    engine::Ref<UIWindow> SecondWindow() { return WindowFromTop(1); }
    engine::Ref<UIMessageBox> TopMessageBox();
    engine::Ref<UILayer> TopLayer();

    /// The whole screen in UI units.
    float Width() const;
    float Height() const;
    engine::Vec3 uniformScale() const;

    /// Instantiates a template under the UI camera, with no offset, turn or scale; empty when there is none.
    engine::Ref<engine::Object> Place(std::string_view path);

    engine::Ref<engine::UiRoot> uiRoot;
    engine::Ref<engine::UiCamera> uiCamera;
    engine::Ref<engine::UiCamera> threeDCamera;
    engine::Ref<engine::UiRoot> debugRoot;

private:
    void FindRoots();
    void ConfigureCamera();
    void AdoptRootWindow();
    template <class T>
    engine::Ref<T> Open(std::string_view path, std::string_view pathPrefixInWarning = "");
    void DropDestroyedWindows();
    engine::Ref<UIWindow> WindowFromTop(std::size_t steps);

    /// The open windows by name, and in the order of opening: the root first, the top last.
    std::unordered_map<std::string, engine::Ref<UIWindow>> m_dictWindows;
    std::vector<engine::Ref<UIWindow>> m_listWindows;
    std::vector<engine::Ref<UIMessageBox>> m_pqueMessageBox;
    std::deque<engine::Ref<UINotice>> m_queNotices;
    std::deque<engine::Ref<UIDialogue>> m_queDialogue;
    engine::Ref<engine::Object> m_pobjLoadingBox;
    bool inited = false;
};

}  // namespace torvi
