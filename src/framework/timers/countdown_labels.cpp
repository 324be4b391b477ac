/*
 * Drives two countdown labels by comparing the clock with a stored start time each frame, so
 * uneven frames add up to no error. For both, `Init` sets the start and may be called again to
 * start over, and the callback runs as the last act of the ending.
 */
#include "framework/timers/countdown_labels.h"

#include "data/language/string_id_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/helpers/common.h"

namespace torvi {

void TimeShow::Describe(engine::Schema<TimeShow>& schema) {
    schema.Required("m_TShow", &TimeShow::m_TShow);
}

void TimeShow::Init(int total, std::string stringID, std::string format, engine::Callback<> callback) {
    flag = true;
    m_fSTime = engine::Time().Real();
    m_n32Total = m_n32Time = total;
    m_stringID = std::move(stringID);
    m_Format = std::move(format);
    m_pfunCallback = std::move(callback);
}

void TimeShow::OnFrame() {
    if (flag) UpdateTime();
}

void TimeShow::UpdateTime() {
    const int elapsed = engine::TruncateToInt(engine::Time().Real() - m_fSTime);
    // The comparison is strict, so zero stays up for a second: a total of 5 shows 0 at 5 seconds
    // and ends at 6. `isOver` is already true at 5.
    const bool over = elapsed > m_n32Total;
    m_n32Time = over ? 0 : m_n32Total - elapsed;
    // Cleared before the callback runs, so a callback that calls `Init` again keeps its new
    // countdown.
    if (over) flag = false;
    SetTime();
    if (over) m_pfunCallback();
}

void TimeShow::SetTime() {
    // `m_Format` matters only here; with a string id the parts below are used, in the order of its
    // placeholders.
    if (m_stringID.empty()) return m_TShow->SetText(Common::SecondToStrTime(m_n32Time, m_Format));
    std::vector<std::string> parts;
    for (const char* part : {"d", "H", "m", "s"}) parts.push_back(Common::SecondToStrTime(m_n32Time, part));
    m_TShow->SetText(Common::FillString(UIString(m_stringID), parts));
}

void UICountDown::Describe(engine::Schema<UICountDown>& schema) {
    schema.Optional("CD", &UICountDown::CD).Optional("label", &UICountDown::label);
}

void UICountDown::Init(int seconds, engine::Callback<> onEnd) {
    CD = value = seconds;
    callback = std::move(onEnd);
    Owner().SetActive(true);
    if (!label) label = GetInChildren<engine::Label>();
    label->SetText(std::to_string(value));
    startTime = engine::Time().Real();
}

void UICountDown::OnFrame() {
    const float left = static_cast<float>(CD) - (engine::Time().Real() - startTime);
    if (left <= 0) return Stop();
    // Fractions are cut off: 2.9 seconds left shows 2, and the last second shows 0.
    value = engine::TruncateToInt(left);
    label->SetText(std::to_string(value));
}

void UICountDown::Stop() {
    // Hidden before the callback, so that a callback may show it again through `Init`. Calling
    // `Stop` early runs the callback too.
    Owner().SetActive(false);
    callback();
}

}  // namespace torvi
