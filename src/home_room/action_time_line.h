#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/cinema/timeline.h"
#include "engine/scene/object.h"

namespace engine {
class ParentConstraint;
}

namespace torvi {

class HakoRole;

/// Marks a prop. It needs a parent constraint with an empty source, which is given the role's hand.
class InteractionItem : public engine::Component {
public:
    static void Describe(engine::Schema<InteractionItem>& schema);

    // Nothing reads these.
    std::vector<std::string> sources;
    std::vector<float> weights;
};

/// The clip of "MyPlayableTrack". The end of its play is what frees the player.
class MyPlayableAsset : public engine::PlayableAsset {
public:
    static void Describe(engine::Schema<MyPlayableAsset>& schema);
    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::TimelinePlayer& player) override;

    /// The player's time at the last frame.
    double currentFrameTime = 0;
    /// The name under which the player holds the role.
    std::string role = "role";
};

/// Plays one interaction of a role with props: ties them to its hand, binds the tracks, and clears up afterwards.
class ActionTimeLine : public engine::Component {
public:
    enum class DIRECT_STATE { EMPTY, ISREADY, PLAYING };

    static void Describe(engine::Schema<ActionTimeLine>& schema);

    void setPlayableAsset();
    /// A set-up that fails is logged, leaves no prop behind and leaves the player empty.
    void initAssetsAndTracks();
    /// Does nothing unless it is set up.
    void play(engine::Callback<> callBack);
    /// Once for each play.
    void playFinished();
    void clear();

    engine::Ref<engine::TimelinePlayer> director;
    std::shared_ptr<engine::Timeline> playableAsset;
    /// "0_<name>" spawns a prop from "GUI/HakoRoom/Items/"; "1_<name>" takes one under "InteractionItems".
    std::vector<std::string> items;
    std::string timelineFileName = "Pella_PlayPhone";
    engine::Ref<HakoRole> role;
    /// The hands; only the first is used.
    std::vector<engine::Ref<engine::Object>> parentConstraintTransforms;
    DIRECT_STATE directState = DIRECT_STATE::EMPTY;

private:
    void SetUpItem(std::size_t index);
    void TieToHand(InteractionItem& prop, float weight);
    void ExposeRole();
    void ReleaseProps();

    engine::Callback<> m_featureCameraPlayFinished;
    std::map<std::string, engine::Timeline::Output> bindingDict;
    /// The props that were spawned for this play.
    std::vector<engine::Ref<InteractionItem>> currentItemInPrefab;
    /// The sources that were given the hand for this play.
    std::vector<std::pair<engine::Ref<engine::ParentConstraint>, std::size_t>> tiedSources_;
};

/// The scene's pool of interaction players.
class ActionTimeLineController : public engine::Component {
public:
    /// It goes with its scene.
    static engine::Ref<ActionTimeLineController> Instance();

    void playTimeLine(const engine::Ref<HakoRole>& role, std::string timeLineFileName, std::vector<std::string> items,
                      std::vector<engine::Ref<engine::Object>> trans);
    /// The first that is free, or else a new one.
    engine::Ref<ActionTimeLine> getEmptyTimeLine();
    /// Empty when there is none.
    engine::Ref<engine::Object> getItemPrefab(const std::string& itemName);

    std::vector<engine::Ref<ActionTimeLine>> timelines;

private:
    std::vector<engine::Ref<engine::Object>> itemPrefabs;
};

}  // namespace torvi
