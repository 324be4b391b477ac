/*
 * Fills in the widgets' default font, atlas and click sound from the project's theme, and turns an
 * `Error` raised on the way into a `FatalError` that names theme.json.
 */
#include "engine/ui/theme.h"

#include "engine/assets/project.h"
#include "engine/audio/audio.h"
#include "engine/scene/schema.h"
#include "engine/ui/atlas.h"
#include "engine/ui/font.h"

namespace engine {

UiTheme::UiTheme() {
    try {
        const Json& entry = Shared<Project>().theme["ui"];
        ReadValue(font, entry["font"]);
        ReadValue(atlas, entry["atlas"]);
        clickSound = Load<AudioClip>(entry["clickSound"].AsString());
    } catch (const Error& error) {
        throw FatalError(fmt::format("theme.json: {}", error.what()));
    }
}

}  // namespace engine
