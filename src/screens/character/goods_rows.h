#pragma once

#include "engine/scene/object.h"
#include "screens/character/growth.h"

namespace engine {
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

/// A square that shows an order or a command card, or an empty slot, and can be selected among its siblings.
///
/// Each kind names its widgets in its own way, so the kinds hand them over through `Widgets`.
class GoodsCell : public engine::Component {
public:
    static void Describe(engine::Schema<GoodsCell>& schema);

    /// Shows its mark and takes away those of the other rows of its list.
    void Select();

    engine::Ref<engine::Sprite> selected;

protected:
    struct Widgets {
        engine::Picture& icon;
        engine::Picture& rankFrame;
        /// What lies behind the level, or behind a slot's icon.
        engine::Object& backing;
    };
    virtual Widgets Parts() const = 0;

    void ShowGoods(const std::optional<Growable>& goods);
    virtual void Deselect();
};

/// A cell of a bag or of a worn list, which also tells the level and who wears the item.
class GoodsRow : public GoodsCell {
public:
    /// The values of `_state`.
    static constexpr int kFree = 0, kWornHere = 1, kWornByOther = 2;

    static void Describe(engine::Schema<GoodsRow>& schema);

    virtual void ShowItem();
    void ShowState(int state, int charaId);
    virtual std::optional<Growable> Goods() const = 0;

    engine::Ref<engine::Sprite> _isEquip, _otherUsed;
    int _state = kFree;

protected:
    virtual engine::Label& LevelLabel() const = 0;
    /// `_onCharaid` or `_onCharaId`: the `charaid` of whoever wears it, 0 when it is free.
    virtual void SetWearer(int charaId) = 0;
};

/// A row that holds an order. A tap makes it the window's selected order.
class OrderRow : public GoodsRow {
public:
    static void Describe(engine::Schema<OrderRow>& schema);

    void SetData(std::shared_ptr<EquipInfo> info) { thisInfo = std::move(info); }
    std::optional<Growable> Goods() const override { return Growable::Of(thisInfo); }
    virtual void OnClick();

    std::shared_ptr<EquipInfo> thisInfo;
    engine::Ref<engine::Picture> itemTex;
    engine::Ref<engine::Object> propreties;
    engine::Ref<engine::Label> level;
    int _onCharaid = 0;

protected:
    engine::Label& LevelLabel() const override { return *level; }
    void SetWearer(int charaId) override { _onCharaid = charaId; }
};

/// An order in the bag.
class EquipItem : public OrderRow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/EquipItem";

    static void Describe(engine::Schema<EquipItem>& schema);

    void ShowItem() override;
    void OnClick() override;

    engine::Ref<engine::Picture> rankTex;

private:
    Widgets Parts() const override { return {*itemTex, *rankTex, *propreties}; }
};

/// A slot on the orders tab.
class OnEqEquipItem : public OrderRow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/OnEqEquipItem";

    static void Describe(engine::Schema<OnEqEquipItem>& schema);

    engine::Ref<engine::Picture> qualityTex;

private:
    Widgets Parts() const override { return {*itemTex, *qualityTex, *propreties}; }
};

/// A row that holds a command card.
class CardRow : public GoodsRow {
public:
    static void Describe(engine::Schema<CardRow>& schema);

    void SetData(std::shared_ptr<CardInfo> info) { _info = std::move(info); }
    std::optional<Growable> Goods() const override { return Growable::Of(_info); }

    std::shared_ptr<CardInfo> _info;
    engine::Ref<engine::Picture> cardTex;
    engine::Ref<engine::Object> propertyBg;
    engine::Ref<engine::Label> levelLabel;
    int _onCharaId = 0;

protected:
    engine::Label& LevelLabel() const override { return *levelLabel; }
    void SetWearer(int charaId) override { _onCharaId = charaId; }
};

/// A command card in the bag.
class CardItem : public CardRow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/CardItem";

    static void Describe(engine::Schema<CardItem>& schema);

    void OnClick();

    engine::Ref<engine::Picture> rankTex;

private:
    Widgets Parts() const override { return {*cardTex, *rankTex, *propertyBg}; }
};

/// A slot on the command-card tab. It takes no taps.
class OnEqCardItem : public CardRow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/OnEqCardItem";

    static void Describe(engine::Schema<OnEqCardItem>& schema);

    engine::Ref<engine::Picture> qualityTex;

private:
    Widgets Parts() const override { return {*cardTex, *qualityTex, *propertyBg}; }
};

/// A slot of a pop-up. Only the selected one can show the button that empties it.
class SlotRow : public GoodsCell {
public:
    static void Describe(engine::Schema<SlotRow>& schema);

    engine::Ref<engine::Picture> qualityTex;
    /// Its position in its list, which its creator sets.
    int indexInParent = 0;

protected:
    virtual engine::Sprite& RemoveButton() const = 0;
    void ShowSlot(const std::optional<Growable>& goods);
    void Deselect() override;
};

/// An order slot.
class EquipOnStore : public SlotRow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/EqOnStore";

    static void Describe(engine::Schema<EquipOnStore>& schema);

    void SetData(std::shared_ptr<EquipInfo> info) { _info = std::move(info); }
    void ShowData() { ShowSlot(Growable::Of(_info)); }
    void OnClick();
    void RemoveEq();

    engine::Ref<engine::Object> property;
    engine::Ref<engine::Picture> itemTex;
    engine::Ref<engine::Sprite> removeEqBtn;
    std::shared_ptr<EquipInfo> _info;

private:
    void OnCreate() override { Owner().SetName("EqOnStore"); }
    Widgets Parts() const override { return {*itemTex, *qualityTex, *property}; }
    engine::Sprite& RemoveButton() const override { return *removeEqBtn; }
};

/// A command-card slot.
class CardOnStore : public SlotRow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/CardOnStore";
    /// The types of slot, which are those of the cards that fit them.
    static constexpr int kNormal = 1, kSkill = 2;

    static void Describe(engine::Schema<CardOnStore>& schema);

    void SetData(std::shared_ptr<CardInfo> info) { _info = std::move(info); }
    void SetType(int type) { Seetype = type; }
    int cardType() const { return Seetype; }
    /// Its place in a character's `cardList`, which starts with the skill slot.
    std::size_t Entry() const { return Seetype == kSkill ? 0 : static_cast<std::size_t>(indexInParent) + 1; }
    bool Accepts(const CardInfo& card) const;
    void ShowItem() { ShowSlot(Growable::Of(_info)); }
    /// The first tap selects it; a second one offers to empty it.
    void OnClick();
    void RemoveCard();

    engine::Ref<engine::Picture> cardTex;
    engine::Ref<engine::Sprite> removeCardBtn;
    engine::Ref<engine::Object> propertyBg;
    std::shared_ptr<CardInfo> _info;
    int Seetype = kNormal;

private:
    void OnCreate() override { Owner().SetName("CardUpStore"); }
    Widgets Parts() const override { return {*cardTex, *qualityTex, *propertyBg}; }
    engine::Sprite& RemoveButton() const override { return *removeCardBtn; }
};

}  // namespace torvi
