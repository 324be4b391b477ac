#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace torvi {

/// A label whose number rolls to a new value, coloured by its share of a maximum, with an optional bar.
class TweenNumber : public engine::Component {
public:
    static void Describe(engine::Schema<TweenNumber>& schema);

    /// Every operation calls it. Without a label on the object the component removes itself.
    bool Init();
    void SetMax(int max);
    void SetCurrent(int curr);
    /// Goes on from the number shown. The callbacks of steps that it overtakes run with its own, at its end.
    void StepTo(int to, float time, engine::Callback<> callback = {});
    /// Shows question marks for good.
    void SetUnknown();
    float Rate() const { return static_cast<float>(CurrentValue) / static_cast<float>(MaxValue); }

    std::string m_strPrefix;
    std::string m_strSufix;
    engine::Ref<engine::Sprite> m_pobjProgressBar;
    engine::Color m_colorOver{0.1f, 1, 0.1f, 1};
    engine::Color m_colorLow{1, 1, 0, 1};
    engine::Color m_colorDanger{1, 0, 0, 1};

    int MaxValue = 0;
    /// The target, and the number shown.
    int CurrentValue = 0;
    int StepValue = 0;

private:
    void OnFrame() override;
    void Redraw();

    engine::Ref<engine::Label> label_;
    engine::Color baseColor_;
    std::vector<engine::Callback<>> callbacks_;
    float startTime_ = 0;
    float totalTime_ = 0;
    std::int64_t amplitude_ = 0;
    bool stepping_ = false;
    bool unknown_ = false;
};

}  // namespace torvi
