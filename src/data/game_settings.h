#pragma once

#include <optional>
#include <string_view>

// What the settings windows of the story menu and of the battle share.

namespace torvi {

// These are stored as their numbers.
enum class TorviLanguage { None, Chinese, English, Japanese };
enum class TorviEffect { Low, Middle, High };

inline constexpr std::string_view kLanguageKey = "Language_type";
inline constexpr std::string_view kQualityKey = "EffectQuality_type";

/// The stored choice or, when there is none, the language in force.
TorviLanguage ChosenLanguage();
/// Puts a language in force and reloads the texts. Labels keep what they show.
void ApplyLanguage(TorviLanguage language);

/// Where the sliders stand: at the stored volumes, or else at 1. The second stores that 1.
float ShownMusicVolume();
float ShownSoundVolume();
void StoreMusicVolume(float volume);
/// Also applies it to the sounds of controls.
void StoreSoundVolume(float volume);
void StoreSettings(TorviLanguage language, int quality, float musicVolume, float soundVolume);

/// The number after the first underscore of a control's name. A name without one is logged.
std::optional<int> NumberInControlName(std::string_view name);
bool IsMusicSliderName(std::string_view name);

}  // namespace torvi
