#pragma once

#include <vector>

#include "framework/windows/ui_window.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

/// The outcome of a quest battle: the first team and the coins won, and the way back to the district.
class SettleUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/SettleUI/SettlementUI";

    static void Describe(engine::Schema<SettleUI>& schema);

    void ShowContent();
    void Ret();
    void SetCoin(int coin) { _coin = coin; }
    void SetExp(int exp) { _exp = exp; }
    void SetRoleId(int id);
    void HideUI();

    engine::Ref<engine::Object> rewardGrid;
    engine::Ref<engine::Object> roleGrid;
    engine::Ref<engine::Label> coinLabel;
    std::vector<int> roleIdList;
    int _coin = 0;
    int _exp = 0;
};

/// A member of the first team on the settlement.
class SettleRoleItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/SettleUI/SettleRoleItem";

    static void Describe(engine::Schema<SettleRoleItem>& schema);

    void SetData(int id) { _roleId = id; }
    void ShowRoleItem();

    engine::Ref<engine::Picture> roleTex;
    engine::Ref<engine::Label> _name, _level;
    int _roleId = 0;
};

}  // namespace torvi
