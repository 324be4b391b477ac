#pragma once

#include <span>
#include <string_view>

#include "support/online_driver.h"

namespace fuzz {

/// One reader of outside input. Whatever it is fed, it may log errors, but must neither crash nor hang.
struct Target {
    /// Also the name of its folder of inputs under corpus/.
    std::string_view name;
    /// Brings a new engine to the point at which the input arrives.
    void (*prepare)(support::OnlineDriver& game);
    void (*feed)(support::OnlineDriver& game, std::string_view input);
    /// The same on the real transport, which is too slow to fuzz: the corpus test also feeds each input through it.
    void (*exchange)(support::OnlineDriver& game, std::string_view input) = nullptr;
};

std::span<const Target> Targets();

}  // namespace fuzz
