/*
 * Plays role interactions with props on a pool of timeline players. The controller takes an empty
 * player, clears it, fills in its inputs, sets it up and plays it, which moves it from EMPTY
 * through ISREADY to PLAYING. Set-up loads the timeline, indexes its outputs by stream name, ties
 * the props to the hand and binds them to their tracks. The way back to EMPTY starts in the
 * playable of "MyPlayableTrack": its destruction calls playFinished, which releases the props and
 * frees the player for reuse.
 */
#include "home_room/action_time_line.h"

#include "engine/animation/constraints.h"
#include "engine/cinema/timeline_player.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "home_room/hako_role.h"

namespace torvi {
namespace {

// Takes its own destruction as the signal that the play is over. While it runs, it copies the
// player's time into the asset on each frame.
class TimeLinePlayableTrack : public engine::PlayableBehaviour {
public:
    TimeLinePlayableTrack(MyPlayableAsset& asset, engine::TimelinePlayer& player)
        : go(player.Reference(asset.role)), my(asset), pd(&player) {}

    void OnGraphStart() override { engine::LogInfo("Graph start"); }
    void OnGraphStop() override { engine::LogInfo("Graph stop"); }
    void OnBehaviourPlay() override { engine::LogInfo("Play State Playing"); }
    void OnBehaviourPause() override { engine::LogInfo("Play State Paused"); }
    void ProcessFrame() override { my.currentFrameTime = pd->GetTime(); }

    void OnPlayableDestroy() override {
        engine::LogInfo("OnPlayableDestroy");
        // A player that is not running any more is going down with its scene.
        if (!pd || !pd->IsRunning() || !pd->Owner().Parent()) return;
        if (const auto owner = pd->GetInParents<ActionTimeLine>()) owner->playFinished();
    }

private:
    engine::Ref<engine::Object> go;
    MyPlayableAsset& my;
    engine::Ref<engine::TimelinePlayer> pd;
};

// Names must match exactly, and the last match among the children wins. Without a holder or a
// match the result is empty, and SetUpItem skips that item.
engine::Ref<InteractionItem> FindSceneProp(std::string_view name) {
    const engine::Ref<engine::Object> holder = engine::FindObject("InteractionItems");
    if (!holder) return nullptr;
    engine::Ref<InteractionItem> last;
    for (const engine::Ref<InteractionItem>& prop : holder->GetAllInChildren<InteractionItem>()) {
        if (prop->Owner().Name() == name) last = prop;
    }
    return last;
}

}  // namespace

void InteractionItem::Describe(engine::Schema<InteractionItem>& schema) {
    schema.Optional("sources", &InteractionItem::sources).Optional("weights", &InteractionItem::weights);
}

void MyPlayableAsset::Describe(engine::Schema<MyPlayableAsset>& schema) {
    schema.Optional("role", &MyPlayableAsset::role);
}

// The playable holds a plain reference to this asset, so the asset must outlive it.
std::unique_ptr<engine::PlayableBehaviour> MyPlayableAsset::CreatePlayable(engine::TimelinePlayer& player) {
    return std::make_unique<TimeLinePlayableTrack>(*this, player);
}

void ActionTimeLine::Describe(engine::Schema<ActionTimeLine>& schema) {
    schema.Required("director", &ActionTimeLine::director);
}

void ActionTimeLine::setPlayableAsset() {
    playableAsset = engine::Load<engine::Timeline>("Timelines/HakoRoom/" + timelineFileName);
    director->SetTimeline(playableAsset);
}

void ActionTimeLine::initAssetsAndTracks() {
    const bool ready = engine::Guard(timelineFileName, [this] {
        setPlayableAsset();
        for (const engine::Timeline::Output& output : engine::Require(playableAsset, "the timeline").Outputs()) {
            // When two outputs share a stream name, emplace keeps the first.
            bindingDict.emplace(output.streamName, output);
        }
        for (std::size_t i = 0; i < items.size(); ++i) SetUpItem(i);
        ExposeRole();
    });
    // A failure may come after some props were spawned or tied, so they are released here. The
    // state ends as EMPTY, which makes the play() that follows in playTimeLine do nothing.
    if (!ready) {
        ReleaseProps();
        return clear();
    }
    directState = DIRECT_STATE::ISREADY;
    engine::LogInfo("{}//{}", director->GetTime(), director->Duration());
}

// "0_Iphone" splits into "0" and "Iphone". A "0" or "1" without a name throws at at(1) and fails
// the whole set-up, while any other prefix yields no prop and skips the item. Names must be free
// of underscores, because only the second piece is used.
void ActionTimeLine::SetUpItem(std::size_t index) {
    const std::vector<std::string> pieces = engine::Split(items[index], '_');
    engine::Ref<InteractionItem> prop;
    if (pieces[0] == "0") {
        const auto original = ActionTimeLineController::Instance()->getItemPrefab(pieces.at(1));
        // Checked on the original, so no copy is spawned when the template or its InteractionItem
        // is missing.
        engine::Require(original ? original->Get<InteractionItem>() : nullptr, "the prop " + pieces[1]);
        // Recorded as soon as it exists, so that ReleaseProps can destroy it even if a later step
        // fails.
        prop = currentItemInPrefab.emplace_back(engine::Instantiate(original, &Owner())->Get<InteractionItem>());
    } else if (pieces[0] == "1") {
        prop = FindSceneProp(pieces.at(1));
    }
    if (!prop) return;

    // A prop of the scene stays where it stands until its timeline picks it up.
    TieToHand(*prop, pieces[0] == "1" ? 0 : 1);
    // Track names end in the item's index, counted from 0: the second item goes to
    // "ActivationTrack_Item_1" and "AnimationTrack_Item_1". A track that the timeline lacks is
    // passed over.
    for (const char* track : {"ActivationTrack_Item_", "AnimationTrack_Item_"}) {
        const auto output = bindingDict.find(track + std::to_string(index));
        if (output != bindingDict.end()) director->Bind(output->second, &prop->Owner());
    }
}

void ActionTimeLine::TieToHand(InteractionItem& prop, float weight) {
    const engine::Ref<engine::ParentConstraint> constraint = prop.Get<engine::ParentConstraint>();
    for (std::size_t slot = 0; slot < constraint->sources.size(); ++slot) {
        engine::ParentConstraint::Source& source = constraint->sources[slot];
        // Only empty sources take the hand; one that already has a target keeps it. With no hand
        // given, the prop stays untied.
        if (source.transform || parentConstraintTransforms.empty()) continue;
        source.transform = parentConstraintTransforms.front();
        source.weight = weight;
        // Noted by constraint and slot, so that release empties just the sources filled here and a
        // scene prop can be tied again in a later play.
        tiedSources_.emplace_back(constraint, slot);
    }
}

void ActionTimeLine::ExposeRole() {
    if (const auto output = bindingDict.find("MyPlayableTrack"); output != bindingDict.end()) {
        for (const engine::Timeline::Clip& clip : playableAsset->tracks.at(output->second.track).clips) {
            // The first clip of this type settles it. The role is stored under the asset's own
            // name, the one that the playable's constructor looks up.
            if (const auto* asset = dynamic_cast<const MyPlayableAsset*>(clip.asset.get())) {
                return director->SetReference(asset->role, role ? &role->Owner() : nullptr);
            }
        }
    }
    throw engine::Error("without a clip on \"MyPlayableTrack\" its play would never end");
}

void ActionTimeLine::play(engine::Callback<> callBack) {
    if (directState != DIRECT_STATE::ISREADY) return;
    m_featureCameraPlayFinished = std::move(callBack);
    directState = DIRECT_STATE::PLAYING;
    director->Play();
}

void ActionTimeLine::playFinished() {
    if (directState != DIRECT_STATE::PLAYING) return;
    engine::LogInfo("播放已经到结尾！！！");
    // Set before the callback and the clean-up, so that a second call arriving during either stops
    // at the state check above.
    directState = DIRECT_STATE::EMPTY;
    // Has to precede clear(), which drops the callback.
    m_featureCameraPlayFinished.CallOnce();
    ReleaseProps();
    clear();
}

void ActionTimeLine::ReleaseProps() {
    // The list is emptied before the walk, so a repeated call finds nothing left to release.
    // Sources are freed before the spawned props, and their constraints with them, are destroyed.
    for (const auto& [constraint, slot] : std::exchange(tiedSources_, {})) {
        if (constraint) constraint->sources.at(slot).transform = nullptr;
    }
    for (const engine::Ref<InteractionItem>& prop : std::exchange(currentItemInPrefab, {})) {
        if (prop) prop->Owner().DestroyNow();
    }
}

// Leaves the props to ReleaseProps. The items, file name, role and hands also stay, since
// playTimeLine overwrites them before the next set-up.
void ActionTimeLine::clear() {
    director->Stop();
    director->SetTimeline(nullptr);
    bindingDict.clear();
    directState = DIRECT_STATE::EMPTY;
    playableAsset = nullptr;
    m_featureCameraPlayFinished = nullptr;
}

engine::Ref<ActionTimeLineController> ActionTimeLineController::Instance() {
    constexpr const char* kName = "ActionTimeLineController";
    struct Known {
        engine::Ref<ActionTimeLineController> _instance;
    };
    // The reference is kept in shared storage. Once it is empty, a controller already in the scene
    // is adopted before a new one is created.
    engine::Ref<ActionTimeLineController>& instance = engine::Shared<Known>()._instance;
    if (instance) return instance;
    instance = engine::FindComponent<ActionTimeLineController>();
    if (!instance) instance = engine::Object::Create()->Add<ActionTimeLineController>();
    instance->Owner().SetName(kName);
    return instance;
}

void ActionTimeLineController::playTimeLine(const engine::Ref<HakoRole>& role, std::string timeLineFileName,
                                            std::vector<std::string> items,
                                            std::vector<engine::Ref<engine::Object>> trans) {
    ActionTimeLine& player = *getEmptyTimeLine();
    player.clear();
    player.items = std::move(items);
    player.timelineFileName = std::move(timeLineFileName);
    player.role = role;
    player.parentConstraintTransforms = std::move(trans);
    player.initAssetsAndTracks();
    // The callback is empty, so the caller gets no word of the end.
    player.play({});
}

engine::Ref<ActionTimeLine> ActionTimeLineController::getEmptyTimeLine() {
    for (const engine::Ref<ActionTimeLine>& player : timelines) {
        // A player that is set up but not yet playing counts as taken, too. The pool grows only
        // when no player is EMPTY, and it does not shrink here.
        if (player->directState == ActionTimeLine::DIRECT_STATE::EMPTY) return player;
    }
    return timelines.emplace_back(
        engine::Spawn("GUI/HakoRoom/TLAnimations/ActionTimeLine", &Owner())->Get<ActionTimeLine>());
}

engine::Ref<engine::Object> ActionTimeLineController::getItemPrefab(const std::string& itemName) {
    for (const engine::Ref<engine::Object>& original : itemPrefabs) {
        if (original->Name() == itemName) return original;
    }
    const engine::Ref<engine::Object> original = engine::LoadTemplate("GUI/HakoRoom/Items/" + itemName);
    // Only templates that were found are kept, so a missing one is looked up again on each
    // request.
    if (original) itemPrefabs.push_back(original);
    return original;
}

}  // namespace torvi
