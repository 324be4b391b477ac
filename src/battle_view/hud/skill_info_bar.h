#pragma once

#include <string>

#include "engine/scene/object.h"

namespace engine {
class Label;
}

namespace torvi {

/// The banner that names a skill or a special attack for a moment.
class SkillInfoBar : public engine::Component {
public:
    static void Describe(engine::Schema<SkillInfoBar>& schema);

    /// Takes the command table's name: a string id, or a plain text that stands as it is.
    void setSkillName(const std::string& str);
    /// While it is shown, its time runs on.
    void show();
    void hide();

    engine::Ref<engine::Label> skillName;
    float waitDuration = 1;
    bool isShow = false;
    float currentTime = 0;

private:
    void OnFrame() override;
};

}  // namespace torvi
