#pragma once

#include "framework/windows/ui_message_box.h"
#include "screens/character/growth.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace torvi {

/// Asks before a strengthening, an uncap or a dismantling. The character window fills it and hears its buttons.
class HandleMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/HandlePoPup";

    static void Describe(engine::Schema<HandleMsgBox>& schema);

    engine::Ref<engine::Label> titleLabel, noticeLabel, contentLabel;
    engine::Ref<engine::Button> cancelBtn, sureBtn, retBtn;
};

/// A box for telling about a material. It has no content, and nothing opens it.
class MatrialMessageBox : public UIMessageBox {};

/// Tells what came of a strengthening, an uncap or a dismantling, on one of its three panels.
class HandleResultMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/HandleResultBox";

    static void Describe(engine::Schema<HandleResultMsgBox>& schema);
    /// The sprite stays as it is when there is no such atlas.
    static void ChangeAtlas(engine::Sprite& ui, std::string_view atlaspath);

    void StrengthResultShow(const StatValues& before, const StatValues& after);
    /// `id` is that of the table, after which the sprites are named.
    void BreakResultShow(int type, int id, int uncapNew, int rank);
    /// Lists the yield of the order or card that the window last sent to be dismantled.
    void BreakResultItemList(int BreakDownTargetType);

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Button> sureBtn;
    engine::Ref<engine::Object> strengthPanel;
    engine::Ref<engine::Label> attack, hp, def, crit;
    engine::Ref<engine::Label> r_attack, r_hp, r_def, r_crit;
    engine::Ref<engine::Object> breakPanel;
    /// Child 1 of a head is its icon, children 2 and 3 are its stars.
    engine::Ref<engine::Object> headOld, headNew;
    engine::Ref<engine::Label> levelOld, levelNew;
    engine::Ref<engine::Object> breakDownPanel, breakDownGrid;
};

}  // namespace torvi
