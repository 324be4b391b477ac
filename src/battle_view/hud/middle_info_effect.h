#pragma once

#include <memory>
#include <string_view>

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace torvi {

/// The banner across the middle of the screen. It finds its parts by name, plays one announcement at a time, and calls
/// back when that has gone. A new one replaces the running one, whose callback is dropped.
class MiddleInfoEffect : public engine::Component {
public:
    static constexpr int MIDDEL_INFO_STARTFIGHT = 0;
    static constexpr int MIDDEL_INFO_PLAYERROUND = 1;
    static constexpr int MIDDEL_INFO_ENEMYROUND = 2;
    static constexpr int MIDDEL_INFO_FIGHTOVER = 3;

    static void Describe(engine::Schema<MiddleInfoEffect>& schema);

    void show(int type, engine::Callback<> onFinished = {});
    /// Announces a wave.
    void showEnemyNumInfo(int curIdx, int enemyBatchNum, engine::Callback<> onFinished = {});
    /// The same from a text such as "2/3". Any other text is logged, and nothing is shown.
    void showEnemyNumInfo(std::string_view enemyBatchInfo, engine::Callback<> onFinished = {});

    /// The parts of the banner that is playing.
    engine::Ref<engine::Sprite> bg, txtBg, txt, line1, line2, rotationFlag;
    float bg_duration = 0;
    float txt_duration = 0;
    float txtBg_duration = 0;
    float enemyNumInfoDuration = 0.5f;
    int info_type = 0;
    /// Where the wave banner's two bars rest.
    engine::Vec3 enemyNumInfoBgUpPos{0}, enemyNumInfoBgDownPos{0};

private:
    void Begin(engine::Callback<> onFinished);
    void FadeTextIn();
    void CloseAnnouncement();
    void SlideBars(engine::Vec3 upper, engine::Vec3 lower, engine::Callback<> onArrived);
    void HoldWave();
    void WithdrawWave();
    void Finish();
    engine::Ref<engine::Object> FindPart(std::string_view name) const;
    engine::Ref<engine::Sprite> FindSprite(std::string_view name) const;

    /// Shapes the text's fade-in, so that most of its time can be spent readable.
    engine::Curve textCurve_;
    std::shared_ptr<engine::AudioClip> sound_;
    engine::Callback<> onFinished_;
    bool barsAway_ = false;
};

}  // namespace torvi
