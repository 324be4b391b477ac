#pragma once

#include <string_view>

// The road through the story: its windows, its talks, and which of them follows a given progress.

namespace torvi {

inline constexpr std::string_view kStoryMenuWindow = "GUI/Torvi/LoginPanel";
inline constexpr std::string_view kSettingsWindow = "GUI/Torvi/TorviSetting";
inline constexpr std::string_view kUnlockBox = "GUI/Torvi/UnlockCharacter";
inline constexpr std::string_view kTalkWindow = "GUI/Dialogue/DialogueUI";
inline constexpr std::string_view kPartyWindow = "GUI/SelectCharaUI/SelectCharaUI";
inline constexpr std::string_view kStageWindow = "GUI/StageUI/StageUI";
inline constexpr std::string_view kSpecialStageWindow = "GUI/StageUI/BossUI";
inline constexpr std::string_view kEndingWindow = "GUI/ShareUI/ShareUI";

inline constexpr std::string_view kOpeningTalk = "0-1|0-2|0-3|0-4";

inline constexpr std::string_view kShareTitle = "分享标题";
inline constexpr std::string_view kShareDescription = "分享描述";

/// Only New Game+ fights this stage; a new game ends on reaching it.
inline constexpr int kSpecialStage = 9;
/// The progress after the special stage.
inline constexpr int kStoryComplete = 10;
/// The character who cannot be chosen in a new game.
inline constexpr int kLockedCharacter = 2;

/// How the player comes to the next stage. Only the end of a battle leads into an ending.
enum class Arrival { FromMenu, FromBattle };

/// Plays dialogue ids joined by '|'. False when the window cannot be opened.
bool OpenTalk(std::string_view lines);
/// Lets the third member join when that is due, then opens the talk before the next stage, or else the stage list.
/// False when the talk cannot be opened.
bool ResumeStory(Arrival arrival);

/// Closes what the story has open, the menu and its boxes included, for the online mode. The title window stays: the
/// online road closes it by its name.
void CloseStoryWindows();

/// Adds a fresh member, with no SP, to the save's party. Memory only.
void JoinParty(int slot, int characterId);

}  // namespace torvi
