#pragma once

#include "engine/scene/object.h"

namespace engine {
class Button;
class Label;
class Picture;
}  // namespace engine

namespace torvi {

struct giftItemData;

/// Whether the player has as many orders, or command cards, as can be held.
bool IsOrderBagFull();
bool IsCardBagFull();

/// One gift in the gift box.
class GiftItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/GiftBoxUI/GiftBoxItem";

    static void Describe(engine::Schema<GiftItem>& schema);

    void SetData(std::shared_ptr<giftItemData> data) { _data = std::move(data); }
    void ShowItem();
    /// Turns a row that was shown into one of the history.
    void ShowReceived();
    void OnReceiveSingle();

    engine::Ref<engine::Label> nameLabel, contentLabel, getTimeLabel, deadTimeLabel, NumLabel, timeSign;
    engine::Ref<engine::Object> NumBg;
    engine::Ref<engine::Picture> itemTex;
    engine::Ref<engine::Button> ReceiveBtn;
    engine::Ref<engine::Object> receivedSign, deadTimeBg;
    std::shared_ptr<giftItemData> _data;
    /// The text of the last source that was known.
    std::string sourceStr;

private:
    void ShowGoods();
    void BlockIfBagIsFull();
};

}  // namespace torvi
