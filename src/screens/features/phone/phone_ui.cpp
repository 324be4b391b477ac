/*
 * Builds the phone's lists of posts, switches its panels and opens a thread when its row is
 * pressed. The posts come from PhoneMsgController grouped by type, and the text key of each is
 * parsed into the three ids that its PostItem keeps. A pressed row looks up the newest record
 * under those ids, hands it to the PostContentShow on the shared thread panel and then shows that
 * panel.
 */
#include "screens/features/phone/phone_ui.h"

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/phone/post_content_show.h"
#include "screens/features/phone/post_texts.h"

namespace torvi {
namespace {

/// The quest's id, the quest's type and the step.
using PostKey = std::array<int, 3>;

// Accepts exactly three whole numbers joined by dashes: "12-3-4" gives {12, 3, 4}, while "12-3"
// and "12-x-4" give nullopt.
std::optional<PostKey> ParseKey(std::string_view text) {
    const std::vector<std::string> pieces = engine::Split(text, '-');
    PostKey key{};
    if (pieces.size() != key.size()) return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::optional<int> number = engine::TryParseInt(pieces[i]);
        if (!number) return std::nullopt;
        key[i] = *number;
    }
    return key;
}

// The result is returned by value, and a range-for over the call keeps it alive until the loop
// ends.
PhoneMsgController::Posts PostsOfType(int postType) {
    return PhoneMsgController::Instance().postsDic.ValueOr(postType);
}

// Adds rows without clearing the grid, so a second call on the same grid would list the posts
// twice.
void FillList(engine::Object& grid, int postType) {
    for (const auto& [text, post] : PostsOfType(postType)) {
        const std::optional<PostKey> key = ParseKey(text);
        if (!key) {
            engine::LogWarning("\"{}\" is not a post key", text);
            // A malformed key costs only its own post; the rest of the list is still built.
            continue;
        }
        const auto [questId, questType, stepId] = *key;
        const auto row = AddRow<PostItem>(grid);
        row->SetData(post, questId, questType, stepId, postType);
        row->ShowItem();
    }
    grid.Get<engine::Grid>()->SetEnabled(true);
}

}  // namespace

void PhoneUI::Describe(engine::Schema<PhoneUI>& schema) {
    schema.Required("mainUI", &PhoneUI::mainUI)
        .Required("postUI", &PhoneUI::postUI)
        .Required("emailUI", &PhoneUI::emailUI)
        .Required("friendUI", &PhoneUI::friendUI)
        .Optional("postPage", &PhoneUI::postPage)
        .Required("postShowPanel", &PhoneUI::postShowPanel)
        .Optional("fightFarPostGrid", &PhoneUI::fightFarPostGrid)
        .Required("questPostGrid", &PhoneUI::questPostGrid)
        .Required("textPostGrid", &PhoneUI::textPostGrid)
        .Operation("ShowMain", &PhoneUI::ShowMain)
        .Operation("ShowPost", &PhoneUI::ShowPost)
        .Operation("ShowEmail", &PhoneUI::ShowEmail)
        .Operation("ShowFriend", &PhoneUI::ShowFriend)
        .Operation("ShowPostPanel", &PhoneUI::ShowPostPanel)
        .Operation("ClosePostShow", &PhoneUI::ClosePostShow)
        .Operation("HideUI", &PhoneUI::HideUI);
}

void PhoneUI::OnFirstFrame() {
    ShowMain();
    ShowAllPost();
}

void PhoneUI::ShowOnly(const engine::Ref<engine::Object>& shown) {
    // Exactly one of the four panels stays on as long as the argument is one of them; any other
    // object would turn them all off. The thread panel is not in this group and keeps its state.
    for (const auto& panel : {mainUI, postUI, emailUI, friendUI}) panel->SetActive(panel == shown);
}

void PhoneUI::ShowAllPost() {
    FillList(*questPostGrid, PostContentInfo::kAnswerable);
    FillList(*textPostGrid, PostContentInfo::kReadOnly);
}

void PhoneUI::HideUI() {
    UISystem::Instance().DestroyWindow(this);
}

void PostItem::Describe(engine::Schema<PostItem>& schema) {
    schema.Required("nameLabel", &PostItem::nameLabel)
        .Required("userLabel", &PostItem::userLabel)
        .Required("sendTimeLabel", &PostItem::sendTimeLabel)
        .Operation("OnPostItemClick", &PostItem::OnPostItemClick);
}

void PostItem::OnFirstFrame() {
    // If no phone window is found, postShowPanel stays null and OnPostItemClick ignores presses.
    if (const auto phone = UISystem::Instance().FindWindow<PhoneUI>())
        postShowPanel = phone->Owner().Find("ContentShow");
}

// The type is not stored, because the record carries its own postType, which TakeLatestRecord
// uses.
void PostItem::SetData(std::shared_ptr<PostContentInfo> info, int questId, int questType, int stepId,
                       int /*postType*/) {
    _info = std::move(info);
    _questId = questId;
    _questType = questType;
    _stepId = stepId;
}

void PostItem::ShowItem() {
    if (!_info) return;
    // A title without a text leaves nameLabel unchanged; the time is set either way.
    if (const auto title = FindPostText(_info->titleId)) nameLabel->SetText(title->postReplyContent);
    sendTimeLabel->SetText(RelativeTimeText(ThreadAge(*_info)));
}

void PostItem::OnPostItemClick() {
    if (!postShowPanel || !_info) return;
    // Comes before SetData, so that the thread view gets the fresh record. The panel is switched
    // on last, when its content is already in place.
    TakeLatestRecord();
    const auto thread = postShowPanel->Get<PostContentShow>();
    thread->SetData(_info, _questId, _questType, _stepId);
    thread->ShowUI();
    postShowPanel->SetActive(true);
}

// The row's own record may be from before the player's answer, and would offer that answer again.
void PostItem::TakeLatestRecord() {
    for (const auto& [text, post] : PostsOfType(_info->postType)) {
        // Keys are compared as numbers, not as text. A key that cannot be parsed is nullopt and
        // matches nothing, and if no key matches, the row keeps the record it has.
        if (ParseKey(text) == PostKey{_questId, _questType, _stepId}) _info = post;
    }
}

}  // namespace torvi
