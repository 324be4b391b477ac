#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace engine {
class Json;
}

namespace torvi {

/// The resource path of something in the present language's folder.
std::string LocalizedPath(std::string_view name);

/// Loads the present language's JSON asset whose name begins with `prefix`, and hands it over when it arrives. One that
/// is missing or malformed, or that `use` refuses with an error, is logged.
void LoadLocalizedJson(std::string_view prefix, engine::Callback<const engine::Json&> use);

}  // namespace torvi
