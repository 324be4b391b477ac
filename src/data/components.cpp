/*
 * Registers the language system and the string id label with the engine's component registry.
 */
#include "app/components.h"

#include "data/language/language_system.h"
#include "data/language/string_id_label.h"
#include "engine/scene/registry.h"

namespace torvi {

void RegisterData(engine::Registry& registry) {
    registry.Add<LanguageSystem, StringIDLabel>();
}

}  // namespace torvi
