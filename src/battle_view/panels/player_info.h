#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Grid;
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

class CharacterData;

/// One party member's card in the victory panel.
class PlayerInfo : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerInfo>& schema);

    /// The second lets the bars run to their values.
    void updatePlayerInfoNoDynamicUI(int characterId, const CharacterData& data);
    void updatePlayerInfoByDynamicUI(int characterId, const CharacterData& data);
    void setAttributeIcon(int id);
    void hideAttributeIcon();
    void resetPlayerHpAndSpBar();
    void setButtonEmpty(bool empty);

    engine::Ref<engine::Picture> roleTex;
    /// The marks of raised attributes: attack, defence, SP and maximum HP.
    std::vector<engine::Ref<engine::Picture>> effects;
    engine::Ref<engine::Label> roleName;
    engine::Ref<engine::Sprite> hp, sp;
    engine::Ref<engine::Object> HP, SP;
    engine::Ref<engine::Picture> bg, lockBg;
    engine::Color deadColor;
    engine::Ref<engine::Object> deadSpr;
    engine::Ref<engine::Grid> grid;
    engine::Ref<engine::Object> line;
    bool isEmpty = false;

private:
    /// Not at the first frame: the panel is shown, and the marks set, in the frame that wakes the card.
    void OnCreate() override { hideAttributeIcon(); }
    void ShowMember(int characterId, bool fallen);

    /// Black suits a cut-out figure; an opaque card needs some light left.
    engine::Color fallenTint_ = engine::kBlack;
};

}  // namespace torvi
