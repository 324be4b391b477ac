#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_listener.h"

namespace engine {
class Label;
class Panel;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

class Character;
class DynamicUI;
class FigureEffect;
class FigureEffectInfo;

/// One party member's button. It shows the member's bars, operations and status effects; a tap orders an attack and a
/// quick upward drag the skill. Its object's name is nine characters and the slot number, such as "CharaBtn_1".
class CharacterButton : public engine::Component, public engine::PointerListener {
public:
    /// Seconds between two turns of the status icons' page.
    static constexpr float interval = 15;

    static void Describe(engine::Schema<CharacterButton>& schema);

    void Init(const engine::Ref<Character>& c);
    void setButtonEmpty(bool empty);
    void setHeadIcon(const std::string& charaId);
    void SetHP(float hp, float maxHP);
    void SetSP(float sp, float maxSP);
    void SetOperateCount(int count);

    // Input. An empty button takes none.

    void EnableButtonClick(bool enable) { ClickEnable = enable; }
    void OnClickButton();
    void OnDragStart();
    void OnDragEnd();

    // The flag that says the skill is ready.

    /// Makes the shown flags of all buttons pulse in step.
    void syncAllSpMaxFlag();
    /// These play the flag's animation back and forth without end.
    void playDu();
    void reverseDu();

    // Status icons, a page at a time.

    /// The unit's active effects that have an icon.
    std::vector<std::shared_ptr<FigureEffect>> getActivedFigureEffects() const;
    void updateFigureEffectInfo(bool isTween);
    /// Call it before the effect is marked active.
    void addFigureEffectInfo(const std::shared_ptr<FigureEffect>& figureEffect);
    void removeFigureEffectInfo(const std::string& figureEffectId);
    void scrollNextPage();
    void scrollPage(int pageId) { firstShowIdx = pageId * SlotCount(); }
    void clearFigureEffectInfo();
    void removeAllFigureEffects() { updateFigureEffectInfo(false); }

    engine::Ref<engine::Sprite> bg;
    engine::Ref<engine::Label> labName;
    engine::Ref<engine::Label> labAttackCount;
    engine::Ref<engine::Sprite> sprAttackCountBG;
    engine::Ref<engine::Sprite> sprSkillCount, sprSkillIcon;
    engine::Ref<engine::Panel> panelSkillIcon;
    engine::Ref<engine::Picture> headIcon;
    engine::Ref<engine::Sprite> sprHpLine, sprSpLine;
    engine::Ref<Character> character;
    bool ClickEnable = true;
    bool bDragStart = false;
    float fDragYRecord = 0;
    float fDragTimeRecord = 0;
    std::vector<engine::Ref<FigureEffectInfo>> figureEffectInfos;
    /// Which of the unit's shown effects is in the first slot.
    int firstShowIdx = 0;
    engine::FixedTime currentFixedTime;
    bool isScrollTweening = false;
    engine::Ref<engine::Object> HP, SP;
    /// The flags of all the buttons, by slot.
    std::vector<engine::Ref<engine::Object>> SPMaxFlag;
    bool isEmpty = true;
    /// From 0; -1 when the name holds no slot number.
    int charaBtnId = -1;

private:
    void CheckSlots() const;
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnPointerDragStart(const engine::Touch& touch) override;
    void OnPointerDragEnd(const engine::Touch& touch) override;

    /// Empty when the slot has none.
    engine::Ref<engine::Object> OwnFlag() const;
    void ShowSpState();
    void ShowFlag(bool shown);
    engine::Ref<DynamicUI> FlagAnimation() const;
    int SlotCount() const { return static_cast<int>(figureEffectInfos.size()); }
    void ShowPageOf(int effectIndex);
    void RedrawAfterRemoval();

    /// Further parts that an empty button hides.
    std::vector<engine::Ref<engine::Object>> extras_;
    engine::Color spColor_{1, 1, 0, 1};
    engine::Color spFullColor_{1, 0, 0, 1};
    float pointerY_ = 0;
};

}  // namespace torvi
