/*
 * Chooses what the player sees next from the save's stage progress. ResumeStory first tries to
 * complete the party when the progress calls for it, then plays the newcomer's talk or the one
 * that belongs to the progress, and opens the stage list when there is neither. Members are added
 * through JoinParty, which changes memory only, so AddThirdMember stores the save itself.
 */
#include "story/story_flow.h"

#include <algorithm>
#include <optional>

#include "battle/rules/character_data.h"
#include "data/tables/character_tables.h"
#include "framework/windows/ui_system.h"
#include "story/torvi_user_data.h"
#include "story/windows/login_ui.h"
#include "story/windows/talk_ui.h"
#include "story/windows/unlock_character.h"

namespace torvi {
namespace {

constexpr int kThirdMemberStage = 3;

constexpr std::string_view kFirstEnding = "EA-1|EA-2|EA-3|EA-4|EA-5";
// Begins with all the lines of the first ending, so a change to those belongs in both strings.
constexpr std::string_view kSecondEnding = "EA-1|EA-2|EA-3|EA-4|EA-5|EB-1|EB-2|EB-3|EB-4|EB-5|EB-6";

/// Empty when the stage has no talk before it.
std::string_view NextTalk(const TorviUserData& save, Arrival arrival) {
    const bool mayEnd = arrival == Arrival::FromBattle;
    switch (save.stageProgress) {
        case 4: return "4-1-1|4-1-2|4-1-3|4-1-4|4-1-5|4-1-6|4-1-7|4-1-8|4-1-9|4-1-10";
        case 5: return "4-2-1|4-2-2|4-2-3|4-2-4";
        case 8: return "8-1-1|8-1-2";
        // At progress 9 a new game that comes from a battle gets the first ending; from the menu,
        // or in another game type, it gets "9-1-1".
        case kSpecialStage: return mayEnd && save.gameType == GameType::NewGame ? kFirstEnding : "9-1-1";
        // From the menu a finished story has no talk, so ResumeStory opens the stage list.
        case kStoryComplete: return mayEnd ? kSecondEnding : "";
        default: return "";
    }
}

/// Gives the character who joined, if one did.
std::optional<int> AddThirdMember(TorviUserData& save) {
    const std::vector<PartyMember> party = save.Members();
    // A full party ends the search, so resuming again at the same progress adds nobody.
    if (party.size() >= TorviUserData::kPartySize) return std::nullopt;
    // The first row in table order that is neither the locked character nor already in the party
    // is taken.
    for (const auto& [id, row] : CharacterInfoMgr::_Infos()) {
        if (row->charaid == kLockedCharacter) continue;
        if (std::ranges::find(party, row->charaid, &PartyMember::characterId) != party.end()) continue;
        JoinParty(TorviUserData::kPartySize, row->charaid);
        // Stored at once, as JoinParty leaves the preferences alone.
        save.UpdatePlayerInfo();
        return row->charaid;
    }
    return std::nullopt;
}

/// The talk in which the third member catches up with the party; empty for one who has no words for it.
std::string_view JoiningWords(int characterId) {
    // Each of the three talks opens with the shared line "3-1-1". An id that is not listed gives
    // an empty talk, and the stage list follows directly.
    constexpr std::pair<int, std::string_view> kWords[] = {
        {1010, "3-1-1|3-1-2"}, {1009, "3-1-1|3-1-3"}, {1011, "3-1-1|3-1-4"}};
    const auto found = std::ranges::find(kWords, characterId, &std::pair<int, std::string_view>::first);
    return found == std::end(kWords) ? "" : found->second;
}

}  // namespace

bool OpenTalk(std::string_view lines) {
    const auto talk = UISystem::Instance().CreateWindow<TalkUI>(kTalkWindow);
    if (talk) talk->InItTalkList(lines);
    return static_cast<bool>(talk);
}

bool ResumeStory(Arrival arrival) {
    TorviUserData& save = TorviUserData::Instance();
    const std::optional<int> joined = save.stageProgress == kThirdMemberStage ? AddThirdMember(save) : std::nullopt;
    const std::string_view talk = joined ? JoiningWords(*joined) : NextTalk(save, arrival);
    if (!talk.empty()) return OpenTalk(talk);
    UISystem::Instance().CreateWindow(kStageWindow);
    return true;
}

// Boxes are closed from the top down until one of another type, or none, is on top; an
// UnlockCharacter beneath such a box stays.
void CloseStoryWindows() {
    UISystem& ui = UISystem::Instance();
    while (const auto box = ui.TopMessageBox().As<UnlockCharacter>()) ui.DestroyMessageBox(box);
    for (const engine::Ref<StoryWindow>& window : ui.FindWindows<StoryWindow>()) {
        if (window && !window.As<LoginUI>()) ui.DestroyWindow(window);
    }
}

// Slot 3 and character 1010 are stored under "3_1010". When the table gives no data,
// AddCharacterInfo logs the failure and adds nothing.
void JoinParty(int slot, int characterId) {
    const std::shared_ptr<CharacterData> data = CharacterInfoMgr::getCharacterData(characterId);
    if (data) data->CurrentSP = 0;
    TorviUserData::Instance().AddCharacterInfo(PartyMember::Key(slot, characterId), data);
}

}  // namespace torvi
