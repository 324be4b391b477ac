#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace engine {
class ImmediateGui;
}

namespace torvi {

/// The GM panel: buttons that ask the HTTP game server to repair a feature's progress, and that wipe the local caches.
class GMTool : public engine::Component {
public:
    /// The open panel; empty while it is closed.
    static engine::Ref<GMTool> instance();
    static void Toggle();
    static void Message(const std::string& text);

private:
    void OnCreate() override;
    void OnGui(engine::ImmediateGui& gui);
};

/// Sample rows of an id, a skill's name and its hero's name. Nothing reads them.
struct SampleSkillTable {
    static constexpr std::array<std::string_view, 3> kRows[] = {
        {"1", "余烬连斩", "凯娅"},
        {"2", "晚钟", "布拉姆"},
        {"3", "星图", "苏薇"},
        {"4", "月蛾", "奥林"},
    };
};

}  // namespace torvi
