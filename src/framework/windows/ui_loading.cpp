/*
 * Drives the loading spinner and the progress box built on it. Both Init forms go through Reset,
 * which sets Total before SetValue, because SetValue chooses between count and share by it.
 */
#include "framework/windows/ui_loading.h"

#include "data/language/string_id_label.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/widgets/progress_marks.h"

namespace torvi {

void UILoading::Describe(engine::Schema<UILoading>& schema) {
    schema.Required("tex", &UILoading::tex).Optional("speed", &UILoading::speed);
}

void UILoading::OnFirstFrame() {
    constexpr float kTicksInATurn = 25;
    step = -360 / kTicksInATurn;
}

void UILoading::OnFrame() {
    engine::Vec3 angles = tex->Owner().LocalEuler();
    // The angle comes from the clock, not from the last frame, so uneven frames add no drift. With
    // 25 ticks to a turn a tick is -14.4 degrees: at speed 1 and 2.7 s, two ticks give -28.8
    // before wrapping.
    angles.z = engine::Repeat(step * std::trunc(speed * engine::Time().Real()), 360);
    tex->Owner().SetLocalEuler(angles);
}

void LoadingProgress::Describe(engine::Schema<LoadingProgress>& schema) {
    schema.Extends<UILoading>()
        .Required("m_pobjInfo", &LoadingProgress::m_pobjInfo)
        .Required("m_pobjProgress", &LoadingProgress::m_pobjProgress)
        .Required("m_pobjNumCurrent", &LoadingProgress::m_pobjNumCurrent)
        .Required("m_pobjNumTotal", &LoadingProgress::m_pobjNumTotal);
}

void LoadingProgress::Init(const std::string& infoId) {
    Reset(infoId, 0, false);
}

void LoadingProgress::Init(const std::string& infoId, int total) {
    m_pobjNumTotal->SetText(std::to_string(total));
    // SetValue leaves this text alone when the total is 0, so the "0" has to be written here.
    m_pobjNumCurrent->SetText("0");
    Reset(infoId, total, true);
}

void LoadingProgress::Reset(const std::string& infoId, int total, bool showCounters) {
    m_pobjInfo->setStringID(infoId);
    if (infoId.empty()) m_pobjInfo->Owner().SetActive(false);
    m_pobjNumTotal->Owner().Parent()->SetActive(showCounters);
    Total = total;
    SetValue(0);
}

void LoadingProgress::SetValue(float value) {
    if (Total != 0) m_pobjNumCurrent->SetText(std::to_string(engine::TruncateToInt(value)));
    // With a Total of 40, a value of 10 fills 0.25 of the bar.
    m_pobjProgress->value = Total != 0 ? value / static_cast<float>(Total) : value;
}

}  // namespace torvi
