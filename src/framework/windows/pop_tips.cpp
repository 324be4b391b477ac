/*
 * Queues short texts and shows them one at a time as rising toasts. ShowPopTips only adds to the
 * queue; update takes the next text when the pause is over, has Show build its toast, and then
 * moves the toasts on screen. Queue, toasts and pause live in one shared Toasts object. Besides
 * this, each Poptip fades its own background.
 */
#include "framework/windows/pop_tips.h"

#include <deque>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace torvi {
namespace {

constexpr std::size_t kMostWaiting = 20;
constexpr double kSecondsBetweenToasts = 0.3;
constexpr float kStartHeight = 80;
constexpr float kRestHeight = 180;
/// A toast that is pushed above this fades within a few frames.
constexpr float kFadeHeight = 250;
constexpr float kFadePerFrame = 0.15f;

struct Toasts {
    std::vector<engine::Ref<engine::Object>> poptipList;  // on screen, the oldest first
    std::deque<PoptipData> m_popList;                     // waiting
    int m_popCD = 0;                                      // in frames
    engine::Ref<engine::Object> m_parent;
    engine::Ref<engine::Object> m_prefab;
};

void Show(Toasts& toasts, const PoptipData& data) {
    // The node and the template are set up together, and again whenever the node is gone. Without
    // the camera the toast is lost, as update has already taken it off the queue.
    if (!toasts.m_parent) {
        const engine::Ref<engine::Object> camera = engine::FindObject("UI Root/2DCamera");
        if (!camera) return;
        toasts.m_parent = engine::Object::Create("PopTipsNode", camera);
        toasts.m_prefab = engine::LoadTemplate("GUI/PopTip/PopTip");
    }
    toasts.m_parent->MakeLastChild();
    if (!toasts.m_prefab) return;

    const engine::Ref<engine::Object> toast = engine::Instantiate(toasts.m_prefab, toasts.m_parent);
    toast->SetLocalPosition({0, kStartHeight, 0});
    toast->SetLocalScale(engine::Vec3(1));
    engine::Label& label = *toast->Get<Poptip>()->text;
    label.SetText(data.itemId == -1 ? data.text : "");
    label.SetFontSize(data.textSize);
    toasts.poptipList.push_back(toast);
}

/// Moves and fades one toast. `newerHeight` is that of the next newer toast; it is given this one's in return.
void Animate(engine::Object& toast, std::optional<float>& newerHeight) {
    engine::Vec3 position = toast.LocalPosition();
    if (position.y < kRestHeight) position.y += engine::Time().Delta() * PopTips::SPEED;
    engine::Sprite& sprite = *toast.Get<engine::Sprite>();
    // The newest toast skips this block, so only older ones are pushed or faded here. With the
    // newest at 180 the next is put at 264, above 250, and from the following frame loses 0.15 a
    // frame: 7 frames from full alpha.
    if (newerHeight) {
        if (position.y > kFadeHeight) sprite.SetAlpha(sprite.Alpha() - kFadePerFrame);
        position.y = std::max(position.y, *newerHeight + PopTips::GAP);
    }
    toast.SetLocalPosition(position);
    newerHeight = position.y;
    if (sprite.Alpha() <= 0) toast.DestroyNow();
}

}  // namespace

void PopTips::ShowPopTips(std::string text, int textSize) {
    std::deque<PoptipData>& waiting = engine::Shared<Toasts>().m_popList;
    if (waiting.size() < kMostWaiting) waiting.push_back({std::move(text), textSize});
}

void PopTips::update() {
    Toasts& toasts = engine::Shared<Toasts>();
    if (toasts.m_popCD > 0) {
        --toasts.m_popCD;
    } else if (!toasts.m_popList.empty()) {
        const PoptipData next = std::move(toasts.m_popList.front());
        toasts.m_popList.pop_front();
        // At a target of 60 frames a second this is 60 * 0.3 = 18 frames.
        toasts.m_popCD = engine::RoundToInt(engine::Time().TargetFrameRate() * kSecondsBetweenToasts);
        Show(toasts, next);
    }

    // Drops toasts that are gone before the loop dereferences them; one destroyed by Animate keeps
    // its entry until here.
    std::erase(toasts.poptipList, nullptr);
    std::optional<float> newerHeight;
    // From the newest to the oldest, so that each push carries on to the toast above.
    for (auto toast = toasts.poptipList.rbegin(); toast != toasts.poptipList.rend(); ++toast) {
        Animate(**toast, newerHeight);
    }
}

void Poptip::Describe(engine::Schema<Poptip>& schema) {
    schema.Required("tipsBg", &Poptip::tipsBg).Required("text", &Poptip::text).Operation("fastFade", &Poptip::fastFade);
}

void Poptip::fastFade() {
    tipsBg->SetAlpha(tipsBg->Alpha() - 0.1f);
}

void Poptip::OnFrame() {
    constexpr float kFadePerSecond = 0.3f;
    tipsBg->SetAlpha(tipsBg->Alpha() - kFadePerSecond * engine::Time().Delta());
}

}  // namespace torvi
