#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Camera;
class Label;
class MeshRenderer;
class Panel;
class Sprite;
class Widget;
}  // namespace engine

namespace torvi {

class BattleResult;
class BattleSettingInterface;
class Character;
class CharacterButton;
class CharacterValueInfo;
class CountDownProgressBar;
class FigureEffect;
class FigureEffectInfo;
class GuideUI;
class LaunchPoint;
class ScoreProgressBar;
class TweenNumber;

/// The battle's HUD: the target's bar, the hit counter, the party's buttons and the panels that open over them.
/// The battle rules drive all of it; it decides nothing itself.
class BattleUI : public engine::Component {
public:
    using Effects = std::vector<std::shared_ptr<FigureEffect>>;

    /// How long the hit counter stays after the last hit, in seconds.
    static constexpr float HitPanelShowTime = 1;
    static constexpr float EnemyPanelShowTime = 2;
    /// The least time between two floating labels of one unit.
    static constexpr float interval = 0.6f;

    static void Describe(engine::Schema<BattleUI>& schema);

    /// Back to how it looks before the first round.
    void resetUI();
    /// Clears the screen for a cinematic or the victory panel. Timers run on, and banners and open panels stay.
    void SetHidden(bool hidden);

    // The target.

    /// Shows a unit on the bar, without making it `currentTarget`.
    void OnReloadEnemyHP(const engine::Ref<Character>& target, bool isDynamicUI);
    /// Names the unit that the bar shows in the language now in force: in the enemy's turn the one that acts, which
    /// need not be `currentTarget`.
    void updateEnemyName();
    /// Puts the arrow at the place of a unit, which becomes `currentTarget`.
    void updateAttackSelectAnimPos(const engine::Ref<Character>& target);
    void setAttackSelectAnimVisible(bool visible);
    void OnHitEnemy(float damage);
    void EnegyUp(float enegy);

    // The target's special attacks.

    void updateSpecialAttack(const engine::Ref<Character>& target);
    void createLauchPoint(const std::string& specialAttackData, int percent);
    void setLaunchPointStatus(const std::string& specialAttackData, bool isActive);

    // Status effects: icons under the target's bar, and labels that rise over any unit.

    static Effects getActivedFigureEffects(const engine::Ref<Character>& character);
    void updateFigureEffectInfos(const Effects& fes);
    void addFigureEffectInfoToTheBar(const std::shared_ptr<FigureEffect>& fe);
    /// Fades every icon of that id out, one after the other, and then closes the gaps.
    void removeFigureEffectInfoFromTheBar(const std::string& effectId);
    void reTweenMoveFigureEffectInfos();
    void showCharacterValueInfo(const engine::Ref<Character>& character,
                                const std::shared_ptr<FigureEffect>& figureEffect);
    /// For trying the icons out with made-up effects: 0 shows a set, 1 adds one, 2 removes one from the bar and 5 from
    /// the first button.
    void testCharacterValueInfo(int type);

    // Auto mode and the panels.

    void openAutoMode();
    void closeAutoMode();
    void setAutoModeBtnEnabled(bool enabled);

    void openSettingsUI();
    void closeSettingsUI();
    /// For the settings panel's own close control. It presses the settings switch, whose state the battle keeps.
    void DismissSettings();

    /// Stops game time until the picture is closed.
    void showGuideUI(int id);
    void hideGuideUI();
    void setGuideCallBack(int id, engine::Callback<> callBack);

    void showBattleFailUI();
    void exitBattleFailUI(bool isReturnToBattle);
    /// Advances the story by one stage, and opens the victory panel.
    void showBattleResultUI();
    void hideBattleResultUI();

    // The four parts that slide in from the edges.

    /// Puts them off screen.
    void initDynamicEffect();
    void playDynamicEffect();
    void playEnterBattleResultDynamic();
    void updateDynamitEffect();
    static void setGameObjAlpha(engine::Object& go, float alphaValue);

    engine::Ref<engine::Panel> panelHitInfo;
    engine::Ref<engine::Label> labHitCount;
    engine::Ref<TweenNumber> tnumDamage;
    /// Element i serves party slot i + 1.
    std::vector<engine::Ref<CharacterButton>> charaButtons;
    engine::Ref<CharacterButton> supportCharacter;
    engine::Ref<engine::Sprite> sprEnemyHPLine;
    engine::Ref<engine::Label> labEnemyHP;
    engine::Ref<engine::Label> labEnemyName;
    engine::Ref<engine::Sprite> sprEnegyLine;
    engine::Ref<engine::Panel> panelEnemyInfo;
    engine::Ref<engine::Object> tsfSelectArrow;
    engine::Ref<engine::Camera> scenaCamera;
    float fEnemyHP = 0;
    float fEnemyMaxHP = 0;
    bool bShowHitPanel = false;
    engine::FixedTime fHitPanelCounter;
    /// The hits of the running chain, and their damage.
    int nHitCount = 0;
    float fDamage = 0;
    /// How often the energy has run over its maximum.
    int nExSkillCount = 0;
    float fMaxEnegy = 3000;
    float fCurEnegy = 0;
    engine::Vec3 vecCameraOffset{-0.06f, 1.86f, 0};
    engine::Ref<engine::Sprite> enemyInfo, btn_switch_bg, battle_info_bg;
    engine::Ref<engine::Button> switchAutoMode;
    engine::Ref<engine::Object> figureEffectInfoPrefab;
    engine::Ref<engine::Object> characterValueInfoPrefab;
    std::vector<engine::Ref<FigureEffectInfo>> figureEffectInfoList;
    /// For each unit, the labels that wait to rise, and when its last one did.
    std::map<std::string, std::deque<engine::Ref<CharacterValueInfo>>> dic;
    std::map<std::string, engine::FixedTime> timeDic;
    engine::Ref<engine::Object> figureEffectInfoBar;
    engine::Ref<Character> currentTarget;
    engine::Ref<ScoreProgressBar> scoreProgressBar;
    engine::Ref<BattleResult> battleResult;
    engine::Ref<BattleSettingInterface> battleSettings;
    engine::Ref<CountDownProgressBar> countDownProgressBar;
    engine::Ref<GuideUI> guideUI;
    std::vector<engine::Ref<LaunchPoint>> launchPoints;
    engine::Ref<engine::Sprite> hpBarBorder;
    /// Each has an anchor. The first two follow the first curve, the others the second.
    std::array<engine::Ref<engine::Object>, 4> dynamitObjs;
    /// From a part's hidden offset to 0.
    std::array<engine::Curve, 2> battleDynamicEffectCurve;
    bool isPlayingDynamicEffect = false;
    bool isPlayingEnterBattleResultDynamicEffect = false;
    engine::FixedTime dynamitEffectTime;

private:
    void CheckSlides() const;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    /// Keeps the arrow's head over the drawn top of the target as it moves, clear of the panels along the top.
    void FollowTarget();

    void ResetParts();
    void StepHitPanel();
    void StartDueLabels();
    /// One step of a slide. False once every part has arrived.
    bool StepSlide(bool inwards);
    const engine::Curve& SlideCurve(std::size_t part) const { return battleDynamicEffectCurve.at(part / 2); }
    void SetPartyInput(bool enabled);
    void RefreshCaptions();
    engine::Ref<FigureEffectInfo> AppendIcon();
    /// `slot` may be one past the end of the list.
    void ShowIcon(std::size_t slot, const std::shared_ptr<FigureEffect>& effect);
    void PlaceLaunchPoint(LaunchPoint& point, const std::string& specialAttackData, int percent) const;

    engine::Ref<engine::Panel> controls_;
    engine::Ref<engine::Object> settingsSwitch_;
    /// The part of the target arrow that points down at the target from over its head.
    engine::Ref<engine::Object> arrowHead_;
    /// The unit whose health, name and effects the bar shows.
    engine::Ref<Character> shownOnBar_;
    engine::Ref<engine::Widget> arrow_;
    /// The bars along the top of the screen, which the arrow keeps under.
    engine::Ref<engine::Widget> targetPlate_, progressPlate_;
    /// The ring at the target's feet, and the corner switches that it keeps off besides the party's buttons.
    engine::Ref<engine::MeshRenderer> targetRing_;
    engine::Ref<engine::Object> switches_;
    /// The name of a skill, over the stage for a moment, which the arrow keeps clear of too.
    engine::Ref<engine::Object> skillBanner_;
};

}  // namespace torvi
