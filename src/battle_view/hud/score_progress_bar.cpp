/*
 * Turns a combo score into a grade sprite and the filled share of the way to the next grade.
 * updateScore shows the bar and restarts its timer; when the fill has run, the grade may change
 * through ChangeGrade. OnPhysicsStep counts the time since the last update and fades the bar out
 * once it exceeds showDuration.
 */
#include "battle_view/hud/score_progress_bar.h"

#include <algorithm>

#include "battle_view/hud/widget_effects.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/dynamic_ui.h"

namespace torvi {

std::string GradeSprite(int grade) {
    return fmt::format("grade_{}", grade);
}

void ScoreProgressBar::Describe(engine::Schema<ScoreProgressBar>& schema) {
    schema.Required("bar", &ScoreProgressBar::bar)
        .Required("ScoreGrade", &ScoreProgressBar::ScoreGrade)
        .Required("grade_visual", &ScoreProgressBar::grade_visual);
}

void ScoreProgressBar::OnFirstFrame() {
    grade_visual->Owner().SetActive(false);
}

void ScoreProgressBar::resetScore() {
    ScoreGrade->SetSpriteName(GradeSprite(0));
    grade_visual->SetSpriteName(GradeSprite(0));
    bar->SetFillAmount(0);
}

void ScoreProgressBar::updateScore(int score) {
    isShowScoreProgressBar = true;
    curHitTime = {};
    StoppedAnimation(*this).setAlpha(1);

    // Finds the first threshold above the score, so scoreForm must ascend. 1500 lands on 2000:
    // grade_1, filled to (1500 - 1000) / 1000 = 0.5. Exactly 1000 is already grade_1, with an
    // empty bar. From 8000 on there is no next threshold, which gives grade_4 and a full bar.
    // Starting at the second entry keeps next[-1] valid even for a negative score.
    const auto next = std::upper_bound(scoreForm.begin() + 1, scoreForm.end(), score);
    const bool isTop = next == scoreForm.end();
    const float fill = isTop ? 1 : engine::InverseLerp(next[-1], *next, score);
    const auto animation = bar->Get<DynamicUI>();
    if (!animation) return bar->SetFillAmount(fill);

    const auto showGrade = [this, isTop, sprite = GradeSprite(static_cast<int>(next - scoreForm.begin()) - 1)] {
        isTop ? ScoreGrade->SetSpriteName(sprite) : ChangeGrade(sprite);
    };
    animation->playDynamicOfFillAmountCircle(fill, scoreProgressBarDuration, {this, showGrade});
}

void ScoreProgressBar::ChangeGrade(const std::string& sprite) {
    if (ScoreGrade->SpriteName() == sprite) return;
    grade_visual->Owner().SetActive(true);
    // The flying sprite still holds the old grade. It takes the new one after its flight, ready to
    // be the old one next time.
    grade_visual->Get<DynamicUI>()->play({this, [this, sprite] { grade_visual->SetSpriteName(sprite); }});
    ScoreGrade->SetSpriteName(sprite);
}

void ScoreProgressBar::OnPhysicsStep() {
    if (!isShowScoreProgressBar) return;
    if (curHitTime.Seconds() > showDuration) {
        StoppedAnimation(*this).reverse();
        // Cleared so that the fade starts once; the next updateScore sets it again.
        isShowScoreProgressBar = false;
    }
    ++curHitTime;
}

}  // namespace torvi
