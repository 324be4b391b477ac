#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

/// Sample rows of an id, a skill's name and its hero's name: every hero with every skill. Nothing reads them.
class SampleSkillTable {
public:
    static constexpr std::size_t kRowCount = 532;
    using Row = std::array<std::string, 3>;

    /// Made on first use.
    static const std::vector<Row>& Rows();
};

}  // namespace torvi
