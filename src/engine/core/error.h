#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

/// Abandons the present call from the engine into the game. It is logged and the frame goes on.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// A destroyed object or component was used through a `Ref`.
class DestroyedError : public Error {
public:
    using Error::Error;
};

/// A broken content file, shared by every error that it causes, so that it is told only once.
struct ContentFault {
    /// Its resource path with its extension, as the player is shown it.
    std::string file;
    bool told = false;
};

/// A content file is broken. The message names the file and the place in it.
class ContentError : public Error {
public:
    using Error::Error;

    /// The broken file behind it, once the resources have met it: the file itself, or one that it needs.
    std::shared_ptr<ContentFault> fault;
};

/// The program cannot run at all. No boundary catches it; `main` prints it as one line and quits.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Dereferences a pointer that may be null, such as a table row, raising an error in place of a crash.
template <class Pointer>
auto& Require(const Pointer& pointer, std::string_view what) {
    if (!pointer) throw Error("{} is missing", what);
    return *pointer;
}

/// Logs the exception being handled as an error at `place`, unless it is a `ContentError` whose fault has been told
/// already. A `FatalError` is thrown on.
void ReportCurrentException(std::string_view place);

/// Runs `call` as a boundary: an exception ends it, is logged, and gives false.
template <class Call>
bool Guard(std::string_view place, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        ReportCurrentException(place);
        return false;
    }
}

}  // namespace engine
