#pragma once

#include <cstdint>
#include <string_view>

#include "framework/helpers/singleton.h"

namespace torvi {

class GeneralMessageBox;

/// The stand-by for the console's controller service: it knows of no controller, and passes on the engine's axes.
class XBoxInputManager : public Singleton<XBoxInputManager> {
public:
    enum class KeyCode {
        ButtonA,
        ButtonB,
        ButtonX,
        ButtonY,
        ButtonLeftShoulder,
        ButtonRightShoulder,
        ButtonLeftThumbstick,
        ButtonRightThumbstick,
        ButtonDPadUp,
        ButtonDPadDown,
        ButtonDPadLeft,
        ButtonDPadRight,
        Count
    };

    void Init() { InitData(); }
    void InitData();

    bool GetKey(KeyCode) const { return false; }
    float GetAxis(std::string_view axis) const;
    std::uint64_t HaveValidControllerId() const { return 0; }
    int GetValidUserID() const { return -1; }
    bool SetThisGamepad(std::uint32_t) { return true; }

    /// Whether a signed-in user has yet to choose a controller.
    bool CanShowPop() const;
    /// Opens nothing, since there is no controller to choose.
    void PopupActiveGamepad() {}
    void ClosePopupActiveGamepad();

    void UpdateAllLinkGamepad() {}
    void SignInComplete() {}
    void OnGamepadStateChange(std::uint32_t, bool) {}

    std::uint64_t FirstControllerId = 0;
    bool HaveMainGamepad = false;
    engine::Ref<GeneralMessageBox> m_GeneralMessageBox;
};

}  // namespace torvi
