#pragma once

#include <array>
#include <memory>

#include "story/torvi_user_data.h"
#include "story/windows/story_window.h"

namespace engine {
class AudioClip;
}

namespace torvi {

/// The story menu. Which of its buttons are offered follows the save as it stands when the menu opens.
class TorviLoginUI : public StoryWindow {
public:
    static void Describe(engine::Schema<TorviLoginUI>& schema);

    /// Labels the buttons in the present language, and puts the stored quality in force.
    void ShowUI();

    /// Once one of the first three has been pressed, all six are ignored.
    void OnContinueBtnClick();
    void OnNewGameBtnClick();
    void onNewGameAddClick();
    void onTimeAttackBtnClick();
    void onScoreAttackBtnClick();
    void onSettingBtnClick();

    engine::Ref<engine::Object> m_objContinueBtn, m_objNewGamesBtn, m_objAddGamesBtn, m_objTimeGameBtn,
        m_objScoreGamBtn, m_objSettingsBtn;
    engine::Ref<engine::Object> m_objLBDelta, m_objRTDelta, m_objLogo, m_objBackground;
    std::shared_ptr<engine::AudioClip> clip;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override { BlingUI(); }
    void Init();
    void ShowNotices();

    /// Flashes the button, unless the menu is already on its way out.
    bool AcceptPress(const engine::Ref<engine::Object>& button);
    void LeaveBehindFade(void (TorviLoginUI::*action)());
    void ContinueGame();
    void startNewGame() { StartStory(GameType::NewGame); }
    void StartStory(GameType type);

    // The menu's motion, in torvi_login_ui_motion.cpp.
    void BtnsMove() { Run(DoActUI()); }
    engine::Task DoActUI();
    void MoveBtn(int i);
    engine::Task BtnACT(engine::Ref<engine::Object> go, engine::Vec3 pos);
    void BlingUI();
    void PulseAlpha(std::initializer_list<engine::Object*> objects, float low, float high, bool& falling) const;
    void BreatheBackground();
    void BlingBtn(const engine::Ref<engine::Object>& obj);
    static engine::Task BlingBtnEnumerator(engine::Ref<engine::Object> texture);

    std::array<engine::Ref<engine::Object>, 6> m_btns;
    float m_durationTime = 0.5f;  // the share of its remaining way that a sliding button covers in a frame
    float offset_X = -500;
    float delta = 0.1f;  // seconds between the slides of two buttons
    float minAlpha = 0.4f;
    float maxAlpha = 0.8f;
    float offset_alpha = 0.05f;  // a pulse turns this far short of its ends
    float tweenTimer = 0.2f;
    bool tweenAlpha_d = false;  // the corners are fading
    bool tweenAlpha_l = false;  // the logo is fading
    float tweenScaleTime = 10;
    float scaleTimerCount = 0;
    float tweenSpeed = 0.01f;
    bool tweenBackground = false;  // the background is growing
    bool leaving_ = false;
};

}  // namespace torvi
