/*
 * Gives the character tests their vocabulary: opening the window, moving between characters, bags
 * and pages, choosing materials, confirming, and reading labels back. Taps go through the window
 * that Ui() returns, while Player() holds the client's records, so a test can compare what is
 * shown with what is stored. LogIn has to come before the window is opened, and the window before
 * GoTo or a bag; Open does all of this. After a tap that sends a request, WaitForReplies has to
 * run before the result is read.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "screens/character/boxes.h"
#include "screens/character/goods_rows.h"
#include "screens/character/material_rows.h"
#include "screens/character/role_info_ui.h"
#include "support/online_driver.h"

namespace torvi {

/// Works the character window by touch, against the local server and its default player.
class CharacterScreen : public support::OnlineDriver {
protected:
    using LabelRef = engine::Ref<engine::Label>;

    static constexpr int kKaia = 1010, kBram = 1009, kSuvi = 1011, kOrin = 2;

    static RoleMsgController& Player() { return RoleMsgController::Instance(); }
    // Needs the window to be open, since Opened() gives nothing once it has been left.
    static RoleInfoUI& Ui() { return *RoleInfoUI::Opened(); }
    // A reference into the live record, so a list read after a reply shows the change. The
    // character must be among the player's.
    static std::vector<int>& Orders(int character) { return Player().characterDic.At(character)->orderList; }
    static std::vector<int>& Cards(int character) { return Player().characterDic.At(character)->cardList; }

    /// The texts of the labels, with blanks between them.
    static std::string Read(std::initializer_list<LabelRef> labels) {
        std::string joined;
        // The blank depends on the text so far, so a first label without text leaves none before
        // the second.
        for (const LabelRef& label : labels) joined += (joined.empty() ? "" : " ") + label->Text();
        return joined;
    }

    /// The row of a bag that holds the item; empty when there is none.
    static engine::Ref<GoodsRow> RowOf(const engine::Ref<engine::Object>& bag, int id) {
        for (const engine::Ref<GoodsRow>& row : RowsOf<GoodsRow>(*bag)) {
            if (row->Goods()->id == id) return row;
        }
        return nullptr;
    }

    void Open(int character) {
        LogIn();
        Reopen();
        GoTo(character);
    }

    void Reopen() {
        TapWhenReady("Characters");
        Step(2);
    }

    void GoTo(int character) {
        // Taps at most four times. A failed assertion ends only this helper, and the calling test
        // goes on.
        for (int taps = 0; taps < 4 && Ui().currentCharacter->charaid != character; ++taps) Tap("Base/Next");
        ASSERT_EQ(Ui().currentCharacter->charaid, character);
    }

    void OpenBag(const char* tab) {
        Tap(tab);
        Tap("Change");
    }

    void OpenDetail(const engine::Ref<engine::Object>& bag, int id, const std::string& page) {
        Tap(RowOf(bag, id));
        Tap("Detail");
        Tap("Left/" + page);
    }

    // The tap on the row only picks it, so the count equals the taps on More. Counts are kept per
    // row, and choosing from a second row adds to the first.
    void Choose(const engine::Ref<engine::Object>& materials, int row, int count) {
        Tap(materials->Child(row));
        for (int i = 0; i < count; ++i) Tap("More");
    }

    /// Replies come in order, so all earlier requests are answered once this one, which is refused, has been.
    void WaitForReplies() {
        Player().CSBreakDown(0, RoleMsgController::kOrder);
        WaitForPeer("the replies", [] { return Player().breakDownType() == 0; });
        Step(2);
    }

    void TapAndWait(const support::UiTarget& target) {
        Tap(target);
        WaitForReplies();
    }

    // Needs a page with something to confirm. The box is returned after the reply, and the tests
    // read it before they tap Done.
    HandleResultMsgBox& ConfirmAndReadResult() {
        Tap("Confirm");
        TapAndWait("Sure");
        return *Ui().msgRelultBox;
    }

    // Gives attack, defence, HP and crit before and after, such as "48 0 240 0 > 52 0 260 0".
    static std::string ReadChange(const HandleResultMsgBox& box) {
        return Read({box.attack, box.def, box.hp, box.crit}) + " > " +
               Read({box.r_attack, box.r_def, box.r_hp, box.r_crit});
    }

    void Look(const std::string& name) {
        Step(2);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << name;
        Screenshot("character_" + name);
    }

    /// Everything that this window can change, as the client has it.
    static std::map<std::string, std::string> Collection() {
        std::map<std::string, std::string> all;
        const auto note = [&all](const Growable& thing) {
            all[fmt::format("{}/{}", thing.kind, thing.id)] =
                fmt::format("{} {} {} {}", thing.level, thing.exp, thing.uncap, fmt::join(thing.stats, ","));
        };
        for (const auto& [id, character] : Player().characterDic) {
            note(*Growable::Of(character));
            all[fmt::format("slots {}", id)] =
                fmt::format("{};{}", fmt::join(Orders(id), ","), fmt::join(Cards(id), ","));
        }
        for (const auto& [id, order] : Player().equipDic) note(*Growable::Of(order));
        for (const auto& [id, card] : Player().cardDic) note(*Growable::Of(card));
        for (const auto& [id, item] : Player().norItemDic) all[std::to_string(id)] = std::to_string(item->count);
        for (const auto& [id, item] : Player().expItemDic) all[std::to_string(id)] = std::to_string(item->count);
        return all;
    }

    // Takes the client's totals first, then restarts client and server, so that the second reading
    // can only come from what the server kept. The window is closed afterwards, so this belongs at
    // the end of a test.
    void ExpectTheServerAgrees() {
        const auto reckoned = Collection();
        Restart();
        RestartServer();
        LogIn();
        EXPECT_THAT(Collection(), testing::ContainerEq(reckoned));
    }
};

}  // namespace torvi
