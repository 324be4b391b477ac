#pragma once

#include <string>
#include <vector>

#include "framework/windows/ui_message_box.h"

namespace torvi {

class StringIDLabel;

/// The standard box: a message, a hint line and one button.
class GeneralMessageBox : public UIMessageBox {
public:
    static void Describe(engine::Schema<GeneralMessageBox>& schema);

    /// An empty id leaves that label's text as it is.
    void Init(const std::string& infoId, const std::string& hintsId);
    void setInfoText(const std::string& text);
    void setFormatInfo(const std::vector<std::string>& values);
    void setHintsID(const std::string& id);
    void OnClick() { Confirm(); }

    engine::Ref<StringIDLabel> info;
    engine::Ref<StringIDLabel> hints;

private:
    /// The log keeps what the player was told.
    void OnFirstFrame() override;
};

/// A marker that box templates may carry. It does nothing.
class ComoonMsgBox : public engine::Component {};

}  // namespace torvi
