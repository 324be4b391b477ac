#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/ui_message_box.h"

namespace engine {
class Grid;
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

struct RewardInfo;

/// One reward as an icon, in the frame of its rank, with a count when there are several.
class RewardItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/RewardItem";
    /// The kinds of reward beside those of `RewardInfo`.
    static constexpr int kExperience = 5, kGold = 8;

    static void Describe(engine::Schema<RewardItem>& schema);

    /// An unknown kind or id shows no picture. Orders and command cards ignore the count.
    void SetData(int kind, int id, int count);
    void SetScale(int size);

    engine::Ref<engine::Picture> itemicon;
    engine::Ref<engine::Label> numLabel;
    engine::Ref<engine::Sprite> numBg;
    engine::Ref<engine::Picture> store_Quality;
    int _count = 1;
    int _rank = 1;
};

/// The box that lists what the player has just received.
class ReceiveRewardUI : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/ReceRewardUI";

    static void Describe(engine::Schema<ReceiveRewardUI>& schema);

    /// Adds to the icons that are there.
    void ShowReward(const std::vector<RewardInfo>& rewards);
    void HideUI();

    engine::Ref<engine::Grid> rewardGrid;
};

}  // namespace torvi
