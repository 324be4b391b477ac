#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A class of the app's native side, or the object in one of its static members.
struct NativeTarget {
    std::string className;
    std::string member;  ///< empty for the class itself
};

using NativeArgument = std::variant<std::string, bool, std::vector<std::uint8_t>>;

/// The way to the native side of a phone app. This base is the desktop's, which has none: every call raises an `Error`
/// that says so. A port or a test installs a subclass in the shared state.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    virtual bool IsAvailable() const { return false; }
    /// A class or member that the native side lacks is an error.
    virtual NativeTarget Find(std::string_view className, std::string_view member = {});
    /// Gives the method's result as text; an empty one when it has none.
    virtual std::string Call(const NativeTarget& target, std::string_view method,
                             const std::vector<NativeArgument>& arguments = {});

    /// How the native side answers: it calls an operation on the scene object of that name. Main thread only.
    static void Deliver(std::string_view objectName, std::string_view operation, std::string_view text);
};

}  // namespace engine
