/*
 * Averages over at least two seconds, so 120 frames in 2.0 s are sent as "60.0"; counting goes on
 * while sending is off.
 */
#include "framework/helpers/frame_rate_reporter.h"

#include "online/analytics/statistic_tools.h"

namespace torvi {

void FrameRateReporter::OnFrame() {
    constexpr float kWindowSeconds = 2;
    ++frames_;
    elapsed_ += engine::Time().RealDelta();
    if (elapsed_ < kWindowSeconds) return;
    if (isShowGameFPS) StatisticTools::Instance().setFPSData(fmt::format("{:.1f}", frames_ / elapsed_));
    elapsed_ = 0;
    frames_ = 0;
}

}  // namespace torvi
