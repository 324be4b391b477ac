#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {
class Label;
class Picture;
class Sprite;
class TweenAlpha;
class TweenPosition;
}  // namespace engine

namespace torvi {

class SelectCharaUI;
struct UnitCharacterInfo;

/// One card of the party selection.
class CharaItem : public engine::Component {
public:
    static void Describe(engine::Schema<CharaItem>& schema);

    /// The card's tap: picks it, or takes the pick back.
    void SetActive();

    void SetData(std::shared_ptr<UnitCharacterInfo> info) { _info = std::move(info); }
    void ShowItem();
    /// The picked look, and the unpicked one.
    void SetChaEnable();
    void SetDisable();
    void ShowTweenUp();
    void HideTweenUp();
    void SetTweenPos(const engine::Ref<engine::TweenPosition>& tween) { tweenEnterOrExit = tween; }
    void SetTweenAlpha(const engine::Ref<engine::TweenAlpha>& tween) { tweenAlpha = tween; }

    engine::Ref<engine::Object> select, lockIcon, buttonBg, blackCha;
    engine::Ref<engine::Picture> chaTex;
    engine::Ref<engine::Label> chaName, unLock, chaPos;
    engine::Ref<engine::Sprite> line;
    std::shared_ptr<UnitCharacterInfo> _info;
    engine::Ref<SelectCharaUI> chaUI;
    bool selected = false;
    engine::Ref<engine::TweenPosition> tweenUp, tweenEnterOrExit;
    engine::Ref<engine::TweenAlpha> tweenAlpha;

private:
    void OnFirstFrame() override;
    /// Whether this is the character that a new game withholds.
    bool IsWithheld() const;
    void ShowPicked(bool picked);
};

}  // namespace torvi
