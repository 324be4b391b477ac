/*
 * Connects the language in force with what depends on it: the text table, the word filter, two
 * shared fonts and the pictures that contain text. The game client holds the language code, and
 * resource paths are built from it. `IDTable()` and `Sensitive()` go through `Init`, so the first
 * use of either starts the loading of the texts and sets the fonts. The texts themselves arrive
 * through a callback.
 */
#include "data/language/language_system.h"

#include "data/language/localization.h"
#include "engine/platform/environment.h"
#include "engine/scene/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/picture.h"
#include "framework/game_client.h"
#include "framework/helpers/singleton.h"
#include "framework/windows/ui_window.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

/// Makes a shared font forward to the present language's, if that has one.
void UseLanguageFont(engine::Font& shared, std::string_view kind) {
    const engine::Ref<engine::Object> original =
        engine::LoadTemplate(LocalizedPath(fmt::format("fonts/font_{}_{}", kind, LanguageSystem::lang())));
    if (!original) return;
    const engine::Ref<engine::Object> holder = engine::Instantiate(original);
    // The replacement font is taken from this holder, so the holder is kept when the scene
    // changes.
    holder->KeepAcrossScenes();
    shared.SetReplacement(holder->Get<engine::FontHolder>()->font);
}

}  // namespace

void LanguageSystem::Describe(engine::Schema<LanguageSystem>& schema) {
    schema.Required("fontUICommon", &LanguageSystem::fontUICommon).Required("fontChat", &LanguageSystem::fontChat);
}

engine::Ref<LanguageSystem> LanguageSystem::Instance() {
    return SceneSingleton<LanguageSystem>("LanguageSystem", "Main/LanguageSystem");
}

std::string LanguageSystem::lang() {
    return GameClient::Instance()->m_strLanguage;
}

std::string LanguageSystem::SetLa() {
    const std::string& name = engine::Shared<engine::Environment>().systemLanguage;
    // The three Chinese names share one code. Any name that is neither Chinese nor Japanese gives
    // "en".
    if (name == "Chinese" || name == "ChineseSimplified" || name == "ChineseTraditional") return "chs";
    return name == "Japanese" ? "jp" : "en";
}

std::string LanguageSystem::GetSystenLa() {
    const std::string& name = engine::Shared<engine::Environment>().systemLanguage;
    engine::LogInfo("{}", name);
    return name;
}

void LanguageSystem::ProcessUITexture(const engine::Ref<engine::Picture>& texture) {
    if (!texture || !texture->TextureName().starts_with("text_")) return;
    // With "en" in force, "text_ok" is loaded from "Localization/en/textures/text_ok". If that
    // fails, the size is left alone too.
    if (!texture->LoadTexture(LocalizedPath(fmt::format("textures/{}", texture->TextureName())))) return;
    // The picture may stand outside a window, and a window may have no load options; in both cases
    // it keeps its size.
    const engine::Ref<UIWindow> window = texture->GetInParents<UIWindow>();
    if (window && window->loadOp && window->loadOp->resetSprite) texture->ResizeToPixels();
}

void LanguageSystem::Init() {
    // The flag is set before the work starts, so a call that comes back here through `IDTable()`
    // or `Sensitive()` meanwhile returns at once instead of starting over.
    if (std::exchange(isInited, true)) return;
    // The first use of the save puts the player's language in force, and no text may be shown before that.
    TorviUserData::Instance();
    mStringIDTable.LoadStrings();
    UseLanguageFont(*fontUICommon, "uicommon");
    UseLanguageFont(*fontChat, "chat");
}

StringIDTable& LanguageSystem::IDTable() {
    Init();
    return mStringIDTable;
}

SensitiveTable& LanguageSystem::Sensitive() {
    Init();
    return m_pobjSensitiveTable;
}

}  // namespace torvi
