/*
 * Enters the framework's scene components in the registry that the caller passes in, so that the
 * engine knows their classes. One function does all of it, as a flat list of Add calls, and keeps
 * no state itself. A call may take several classes at once, which groups helpers that belong
 * together. DebugLog, GameClient and AirWall show the pattern of such a class: it derives from
 * engine::Component and lists its scene fields by name in a static Describe.
 */
#include "app/components.h"

#include "engine/scene/registry.h"
#include "framework/audio_system.h"
#include "framework/debug_log.h"
#include "framework/game_client.h"
#include "framework/helpers/air_wall.h"
#include "framework/helpers/frame_rate_reporter.h"
#include "framework/helpers/object_motions.h"
#include "framework/helpers/scene_marks.h"
#include "framework/lists/endless_list.h"
#include "framework/lists/row_recycler.h"
#include "framework/loom.h"
#include "framework/resources/resource_system.h"
#include "framework/spring_bones/physical_bone.h"
#include "framework/spring_bones/physical_bone_collider.h"
#include "framework/spring_bones/physical_bone_wind_zone.h"
#include "framework/timers/countdown_labels.h"
#include "framework/widgets/dynamic_ui.h"
#include "framework/widgets/key_discription.h"
#include "framework/widgets/layout_fitters.h"
#include "framework/widgets/messages.h"
#include "framework/widgets/progress_marks.h"
#include "framework/widgets/rewards.h"
#include "framework/widgets/toggle_manager.h"
#include "framework/widgets/tween_number.h"
#include "framework/windows/general_message_box.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_loading.h"
#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_notice.h"
#include "framework/windows/update_ui.h"
#include "framework/windows/world_manager.h"

namespace torvi {

// A class named here needs its declaration in scope, so a new entry comes with an include above.
// Helpers that do not derive from engine::Component stay out: EffectFactory is reached through
// engine::Shared, and Common has only static members.
void RegisterFramework(engine::Registry& registry) {
    registry.Add<AudioSystem>();
    registry.Add<DebugLog>();
    registry.Add<GameClient>();
    registry.Add<Loom>();
    registry.Add<FrameRateReporter>();
    registry.Add<AirWall, Attach, AutoRotation, BackgroundMove, MarkAsDontDestroyOnLoad, BoxColliderAutoSize,
                 AutoExchangeScripts>();
    registry.Add<EndlessScroller, UiItem, WordManager>();
    registry.Add<ListCycle, DynamisObj>();
    registry.Add<ResourceSystem>();
    registry.Add<PhysicalBone, PhysicalBoneManager>();
    registry.Add<PhysicalBoneCollider>();
    registry.Add<PhysicalBoneWindZone>();
    registry.Add<TimeShow, UICountDown>();
    registry.Add<DynamicUI, DynamicUIPlayer>();
    registry.Add<KeyDiscription>();
    registry.Add<UIMessageHandler, UIRootBtoadcastMsg>();
    registry.Add<RewardItem, ReceiveRewardUI>();
    registry.Add<RollingDots, SlicedProgressBar, GridAutoCenter, ToggleManager, UILabelAutoWidth>();
    registry.Add<TweenNumber>();
    registry.Add<GeneralMessageBox, ComoonMsgBox>();
    registry.Add<Poptip>();
    registry.Add<UILoading, LoadingProgress>();
    registry.Add<UIWindow, UIMessageBox, UIDialogue>();
    registry.Add<UINotice>();
    registry.Add<UpdateUI>();
    registry.Add<WorldManager, WorldCameraSystem>();
}

}  // namespace torvi
