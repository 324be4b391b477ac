/*
 * Keeps the player's settings in the engine's preferences and translates between language numbers
 * and language codes. `StoreSettings` merely writes the chosen language; `ApplyLanguage` puts it
 * in force. `TorviLanguage` and `langArr` must keep the same order, since a number is turned into
 * a code by its position.
 */
#include "data/game_settings.h"

#include <algorithm>

#include "data/language/language_system.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"

namespace torvi {
namespace {

/// The languages are numbered from 1, in the order of their codes.
constexpr const auto& kCodes = LanguageSystem::langArr;

}  // namespace

TorviLanguage ChosenLanguage() {
    const auto inForce = std::ranges::find(kCodes, LanguageSystem::lang());
    // With "jp" in force the position is 2 and the number 3, which is Japanese. A code that is not
    // listed counts as 1, Chinese.
    const int number = inForce == kCodes.end() ? 1 : static_cast<int>(inForce - kCodes.begin()) + 1;
    return static_cast<TorviLanguage>(engine::Prefs().GetInt(kLanguageKey, number));
}

void ApplyLanguage(TorviLanguage language) {
    // Numbers 1 to 3 are valid. `None` would give 0 - 1, which wraps to a huge index, and `at`
    // throws.
    GameClient::Instance()->SetLang(std::string(kCodes.at(static_cast<std::size_t>(language) - 1)));
    // Comes second because the path of the texts is built from the code in force.
    LanguageSystem::Instance()->ReInit();
}

float ShownMusicVolume() {
    return engine::Prefs().GetFloat(AudioSystem::kMusicKey, 1);
}

float ShownSoundVolume() {
    if (!engine::Prefs().Has(AudioSystem::kEffectsKey)) StoreSoundVolume(1);
    return AudioSystem::SFXVolume();
}

void StoreMusicVolume(float volume) {
    engine::Prefs().SetFloat(AudioSystem::kMusicKey, volume);
}

void StoreSoundVolume(float volume) {
    engine::Prefs().SetFloat(AudioSystem::kEffectsKey, volume);
    AudioSystem::SFXVolume();
}

void StoreSettings(TorviLanguage language, int quality, float musicVolume, float soundVolume) {
    engine::Prefs().SetInt(kLanguageKey, static_cast<int>(language));
    engine::Prefs().SetInt(kQualityKey, quality);
    StoreMusicVolume(musicVolume);
    StoreSoundVolume(soundVolume);
}

std::optional<int> NumberInControlName(std::string_view name) {
    const std::vector<std::string> parts = engine::Split(name, '_');
    // "quality_2" gives 2. "quality" has no second part and "a_b_2" has "b" there, so both give
    // none.
    const std::optional<int> number = parts.size() > 1 ? engine::TryParseInt(parts[1]) : std::nullopt;
    if (!number) engine::LogWarning("the name of the control \"{}\" holds no number", engine::Excerpt(name));
    return number;
}

bool IsMusicSliderName(std::string_view name) {
    // Without an underscore `find` gives npos and the whole name is compared: "music" and
    // "music_3" match, "musicbox_3" does not.
    return name.substr(0, name.find('_')) == "music";
}

}  // namespace torvi
