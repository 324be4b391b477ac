/*
 * Steers the story's windows as a player would, waiting for each to be open and clear of fades
 * before it taps. The stored game is the exception: it is written straight into the save data,
 * from which the menu can then continue.
 */
#include "support/story_driver.h"

#include "data/tables/character_tables.h"
#include "engine/ui/label.h"
#include "framework/scene_system.h"
#include "framework/transfer_view_effect.h"
#include "story/story_flow.h"
#include "story/windows/chara_item.h"
#include "story/windows/select_chara_ui.h"
#include "story/windows/talk_ui.h"
#include "story/windows/torvi_login_ui.h"

namespace support {

using namespace torvi;

bool StoryDriver::IsScreenClear() {
    return !TransferViewEffect::Instance().isPlaying() && !SceneSystem::Instance()->Owner().IsActiveSelf();
}

void StoryDriver::StoreGame(int progress, GameType type, GameRoute route) {
    Save().clearCharacterDatas();
    JoinParty(1, 1010);
    JoinParty(2, 1009);
    Save().stageProgress = progress;
    Save().gameType = type;
    Save().gameRoute = route;
    Save().gameState = GameState::HaveContinue;
    Save().UpdatePlayerInfo();
}

void StoryDriver::OpenMenu() {
    StartGame();
    TapWhenReady("LogoUI/Start");
    const auto menu = WaitForWindow<TorviLoginUI>();
    // Buttons still on the move would be missed by a tap at the place where they were found.
    WaitUntil("the buttons have slid in", [menu] { return menu->m_objSettingsBtn->LocalPosition().x > -1; });
}

void StoryDriver::Relaunch() {
    Restart();
    OpenMenu();
}

std::vector<std::string> StoryDriver::ReadTalk() {
    const engine::Ref<TalkUI> talk = WaitForWindow<TalkUI>();
    std::vector<std::string> shown;
    while (talk && !talk->talkIdList.empty()) {
        // The index counts from 1: at 3 the line shown is `talkIdList.at(2)`.
        const int index = talk->talkIndex;
        shown.push_back(talk->talkIdList.at(index - 1));
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << shown.back();
        if (talk->answerPanel->IsActiveSelf()) break;
        Tap(talk->baseBg);
        // The last tap may close the talk and empty the reference, so that is asked first. An open
        // talk that keeps its index would loop forever.
        if (talk && talk->talkIndex == index) throw engine::Error("the talk stalls after {}", shown.back());
    }
    return shown;
}

void StoryDriver::SkipTalk() {
    Tap(WaitForWindow<TalkUI>()->skipBtn);
    TapWhenReady("SkipPanel/Frame/Sure");
}

void StoryDriver::PickParty(const std::vector<int>& characterIds) {
    const auto cards = WaitForWindow<SelectCharaUI>()->chaGrid->GetAllInChildren<CharaItem>();
    // Going by the ids on the outside makes their order the order of the taps, whatever the order
    // of the cards.
    for (const int id : characterIds) {
        for (const engine::Ref<CharaItem>& card : cards) {
            if (card->_info->charaid == id) TapWhenReady(card);
        }
    }
}

}  // namespace support
