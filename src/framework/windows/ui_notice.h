#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Panel;
}

namespace torvi {

class StringIDLabel;

/// A line of text that crosses a bar once, from right to left, and then makes way for the next notice.
class UINotice : public engine::Component {
public:
    static void Describe(engine::Schema<UINotice>& schema);

    /// Only the first `Init` counts.
    void Init(const std::string& stringId, const std::vector<std::string>& values);
    void Init(const std::string& text);

    /// For `UISystem`: `OnLoad` hides it, and `Show` starts it when its turn has come.
    void OnLoad();
    void Show();
    void Begin();

    engine::Ref<StringIDLabel> m_pobjNoticeLabel;
    /// In UI units a second.
    float fSpeed = 100;

private:
    void Finish();

    engine::Ref<engine::Panel> labelClipPanel;
    bool inited = false;
};

}  // namespace torvi
