#pragma once

#include <cstdlib>

#include "engine/core/files.h"
#include "support/driver.h"

namespace torvi {

/// Runs a command of peer_tool.py.
inline std::string PeerTool(std::string_view arguments, std::string_view input = {}) {
    const support::TemporaryFolder folder;
    engine::WriteFile(folder.Path() / "in", input);
    const std::string command =
        fmt::format("cd '{}' && {} {} <in >out", folder.Path().string(), TORVI_PEER_TOOL, arguments);
    EXPECT_EQ(std::system(command.c_str()), 0) << arguments;
    return engine::ReadFile(folder.Path() / "out").value_or("");
}

}  // namespace torvi
