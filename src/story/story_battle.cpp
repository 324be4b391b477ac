/*
 * Takes the player into the battle of the current stage and out of it again. SetUpBattle is handed
 * to the scene load and notes each member's HP and SP before it creates the battle. The three ways
 * out share LeaveBattle, which disposes of the battle, puts the noted values back unless the
 * progress has moved, and opens the next screen from the scene load's callback.
 */
#include "story/story_battle.h"

#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"
#include "battle/rules/character_data.h"
#include "controllers/session/login_msg.h"
#include "data/tables/story_tables.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "framework/scene_system.h"
#include "framework/windows/ui_system.h"
#include "story/story_flow.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

/// How the party stood when the battle began. The battle works on the save's own records.
class BattleStart {
public:
    // Copies the numbers, because the records themselves change during the fight. Notes from an
    // earlier battle are dropped first.
    void Remember(TorviUserData& save) {
        progress_ = save.stageProgress;
        members_.clear();
        for (const auto& [key, data] : save.getCharacterDatas()) {
            members_.push_back({key, data->CurrentHP, data->CurrentSP});
        }
    }

    /// Only a victory advances the progress.
    void RestoreUnlessWon(TorviUserData& save) {
        // Takes the notes away as it reads them, so a second call restores nothing.
        const std::vector<Member> members = std::exchange(members_, {});
        // A battle entered at progress 4 and left at 5 keeps its losses; left at 4, it gets the
        // old values back.
        if (save.stageProgress != progress_) return;
        for (const Member& member : members) {
            // A member who has left the party since then is skipped.
            if (const std::shared_ptr<CharacterData> data = save.getCharacterDatas().ValueOr(member.key)) {
                data->CurrentHP = member.hp;
                data->CurrentSP = member.sp;
            }
        }
    }

private:
    struct Member {
        std::string key;
        int hp;
        int sp;
    };

    int progress_ = 0;
    std::vector<Member> members_;
};

void SetUpBattle() {
    // Has to come before CreateBattle, or the notes could already hold values changed by the
    // battle.
    engine::Shared<BattleStart>().Remember(TorviUserData::Instance());
    BattleGround::CreateBattle();
}

void LeaveBattle(engine::Callback<> openNextScreen) {
    // The battle goes first, so that it is no longer there to change the HP and SP restored next.
    BattleGround::DisposeBattle();
    engine::Shared<BattleStart>().RestoreUnlessWon(TorviUserData::Instance());
    SceneSystem::Instance()->LoadScene("GameTitleNetWork", engine::SceneMode::Single, [openNextScreen] {
        engine::Shared<engine::Resources>().UnloadUnused();
        openNextScreen();
    });
}

bool LoginRuns() {
    return Network::LoginMsg::stage() == Network::LoginMsg::Stage::Running;
}

/// The hub, once it opens, closes the story's windows, and this with them; a battle begun meanwhile would go on under
/// it.
engine::Task EnterOnceNoLoginRuns(engine::Ref<UIWindow> from) {
    while (LoginRuns()) co_await engine::NextFrame();
    // If the login ends in another stage than Offline, the request to enter is dropped.
    if (Network::LoginMsg::stage() == Network::LoginMsg::Stage::Offline) EnterCurrentStage(from);
}

}  // namespace

void EnterCurrentStage(const engine::Ref<UIWindow>& from) {
    // Without a window there is nothing to run the wait on, so the battle is loaded at once.
    if (LoginRuns() && from) {
        from->Run(EnterOnceNoLoginRuns(from));
        return;
    }
    const engine::Callback<> close{from, [from] { UISystem::Instance().DestroyWindow(from); }};
    const int stageId = TorviUserData::Instance().GetCurrStageId();
    if (const std::shared_ptr<StageInfo> stage = StageMgr::GetInfoById(stageId)) {
        return SceneSystem::Instance()->LoadBattleScene(stage->scene, engine::SceneMode::Single, close, SetUpBattle);
    }
    // GetCurrStageId already falls back to a fixed id, so the table lacks even the id that it
    // gave.
    engine::LogError("there is no stage {}", stageId);
    UISystem::Instance().CreateWindow(kStoryMenuWindow);
    close();
}

void GiveUpStoryBattle() {
    LeaveBattle([] { UISystem::Instance().CreateWindow(kStoryMenuWindow); });
}

void AbandonStoryBattle(const std::string& brokenFile) {
    LeaveBattle([brokenFile] {
        UISystem::Instance().CreateWindow(kStoryMenuWindow);
        PopAbandonedBattleBox(brokenFile);
    });
}

// FromBattle lets ResumeStory choose an ending, which an arrival from the menu does not.
void TorviUserData::Ret() {
    LeaveBattle([] {
        engine::LogInfo("当前关卡{}", Instance().stageProgress);
        ResumeStory(Arrival::FromBattle);
    });
}

}  // namespace torvi
