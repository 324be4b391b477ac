/*
 * Shows the ending screen and leaves it again after ten seconds. The game type picks one of two
 * fixed looks, and `ShowUI` applies that look's letter and pictures to the widgets. Sharing is a
 * side action: it neither stops nor restarts the timer that leads back to the menu.
 */
#include "story/windows/share_ui.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "online/bridges/sharing.h"
#include "story/story_flow.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

/// An ending's letter, and its pictures under "Imgs/Share/".
struct EndingLook {
    // The letter is shown as text; the others are picture names without their folder. `lines`
    // dresses both the bottom and the right line.
    const char *letter, *picture, *lines, *captionPlate, *letterPlate;
};

constexpr EndingLook kEndingA{"A", "A_jieju", "heixian", "heixian", "lansebeijing"};
constexpr EndingLook kEndingB{"B", "B_jieju", "lanxian", "baisebantou", "lanxian"};

}  // namespace

void ShareUI::Describe(engine::Schema<ShareUI>& schema) {
    schema.Required("bgTex", &ShareUI::bgTex)
        .Required("bottomLineTex", &ShareUI::bottomLineTex)
        .Required("rightLineTex", &ShareUI::rightLineTex)
        .Required("endBgTex", &ShareUI::endBgTex)
        .Required("routeBgTex", &ShareUI::routeBgTex)
        .Required("routeLabel", &ShareUI::routeLabel)
        .Required("endLabel", &ShareUI::endLabel)
        .Required("storeLink", &ShareUI::storeLink_)
        .Operation("OnShare", &ShareUI::OnShare);
}

void ShareUI::OnFirstFrame() {
    constexpr float kSecondsShown = 10;
    ShowUI();
    After(kSecondsShown, {this, &ShareUI::RetMain});
}

void ShareUI::ShowUI() {
    // Only `NewGame` gives ending A, so score and time attack end in B as well.
    const bool first = TorviUserData::Instance().gameType == GameType::NewGame;
    // Ending A keeps the colours the widgets already have.
    if (!first) {
        endLabel->SetColor(engine::kBlack);
        rightLineTex->SetColor(engine::kWhite.WithAlpha(0.5f));
    }
    const EndingLook& look = first ? kEndingA : kEndingB;
    // Each widget is paired with its picture, so a new one needs just another entry here.
    const std::pair<engine::Picture&, const char*> pictures[] = {{*bgTex, look.picture},
                                                                 {*bottomLineTex, look.lines},
                                                                 {*rightLineTex, look.lines},
                                                                 {*endBgTex, look.captionPlate},
                                                                 {*routeBgTex, look.letterPlate}};
    for (const auto& [widget, name] : pictures) {
        // A picture that does not load leaves the widget's present texture in place.
        if (const auto texture = LoadPictureNow(fmt::format("Imgs/Share/{}", name))) widget.SetTexture(texture);
    }
    routeLabel->SetText(look.letter);
}

void ShareUI::OnShare() {
    // The link comes from the scene, as the required "storeLink" value, while the title and
    // description are constants.
    FacebookTools::Instance().ShareLink(storeLink_, kShareTitle, kShareDescription);
}

void ShareUI::RetMain() {
    engine::LogInfo("显示主界面");
    GoTo(kStoryMenuWindow);
}

}  // namespace torvi
