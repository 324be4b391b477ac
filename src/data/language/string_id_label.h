#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Label;
}

namespace torvi {

/// Shows the text of a string id in the label beside it, or "N/A" when there is none. Without an id it leaves the
/// label alone.
class StringIDLabel : public engine::Component {
public:
    static void Describe(engine::Schema<StringIDLabel>& schema);

    engine::Ref<engine::Label> label();

    const std::string& stringID() const { return mStringID; }
    /// The id that it already has changes nothing, not even after a change of language.
    void setStringID(std::string_view id);
    std::string text();
    void setText(std::string text);
    engine::Color color();
    void setColor(engine::Color color);

    /// Fills "$0" to "$9" in the id's text or, without an id, in the text that is shown.
    void Format(const std::vector<std::string>& params);

private:
    void OnCreate() override { label(); }
    std::string TextOfId() const;

    engine::Ref<engine::Label> mLabel;
    std::string mStringID;
};

}  // namespace torvi
