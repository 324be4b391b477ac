#pragma once

#include <array>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/object.h"

namespace engine {
class Sprite;
}

namespace torvi {

/// The sprite of a grade, from 0 for the lowest.
std::string GradeSprite(int grade);

/// Shows the combo score as a grade and the way to the next, for a moment after each combo step.
class ScoreProgressBar : public engine::Component {
public:
    static void Describe(engine::Schema<ScoreProgressBar>& schema);

    void resetScore();
    void updateScore(int score);

    engine::Ref<engine::Sprite> bar;
    engine::Ref<engine::Sprite> ScoreGrade;
    /// Flies off with the old grade.
    engine::Ref<engine::Sprite> grade_visual;
    float scoreProgressBarDuration = 0.8f;
    float showDuration = 1;
    engine::FixedTime curHitTime;
    /// Whether the timer that fades the bar out runs. Clearing it leaves the bar as it is.
    bool isShowScoreProgressBar = false;
    /// The least score of each grade.
    std::array<int, 5> scoreForm{0, 1000, 2000, 4000, 8000};

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void ChangeGrade(const std::string& sprite);
};

}  // namespace torvi
