#pragma once

#include <array>
#include <vector>

#include "story/windows/story_window.h"

namespace engine {
class Label;
}

namespace torvi {

class CharaItem;

/// The party selection. Cards are picked in the order in which the characters are to stand; a full party is stored
/// and leads on to the stage list.
class SelectCharaUI : public StoryWindow {
public:
    /// In the order of the cards.
    static constexpr std::array kCharacterIds{1010, 1009, 1011, 2};

    static void Describe(engine::Schema<SelectCharaUI>& schema);

    void AddRole(int chaId);
    void RemoveRole(int chaId);
    /// From 0; also 0 for a character who is not picked.
    int GetTeamIndex(int chaId) const;
    /// Shows the picks, and rebuilds the save's party from them.
    void RefreshTeam();
    void RefreshSelectCount(int currCount, int maxCount);

    /// These slide a card in, all cards out, and one card out.
    void ShowTween(engine::Object& target);
    void HideTween();
    void HideTween(engine::Object& target);
    void OnNext();

    int chaCount = 4;
    float tweenDuration = 0.4f;
    std::vector<int> teamIdList;
    engine::Ref<engine::Object> chaGrid;
    engine::Ref<engine::Label> titleLabel, selectCharaLabel;
    engine::Vec3 roleInstanPos{0};  ///< of the last card placed
    int itemCell = 373;
    int startFromPosX = 1800;
    int startToPosX = 0;

private:
    void OnFirstFrame() override;
    void InIt();
    engine::Vec3 CardPosition(int firstX, int index) const;
    std::vector<engine::Ref<CharaItem>> Cards() const;
    bool IsPicked(int chaId) const;
    void ConfirmTeam();
};

}  // namespace torvi
