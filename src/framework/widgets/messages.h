#pragma once

#include <string>

#include "engine/scene/fields.h"
#include "engine/ui/control.h"

namespace torvi {

/// Sends a message by name, offering its own object, on one kind of pointer event. No receiver is required.
class UIMessageHandler : public engine::Control {
public:
    enum class Trigger { Click, PointerEnters, PointerLeaves, Press, Release, DoubleClick };

    static void Describe(engine::Schema<UIMessageHandler>& schema);

    void Send();

    /// Its own object when empty.
    engine::Ref<engine::Object> target;
    std::string functionName;
    Trigger trigger = Trigger::Click;
    bool includeChildren = false;

private:
    void OnFirstFrame() override { mStarted = true; }
    void OnEnable() override;
    void OnPointerHover(bool over) override;
    void OnPointerPress(bool pressed, const engine::Touch&) override {
        On(pressed ? Trigger::Press : Trigger::Release);
    }
    void OnPointerClick() override { On(Trigger::Click); }
    void OnPointerDoubleClick() override { On(Trigger::DoubleClick); }
    void On(Trigger event);

    bool mStarted = false;
    bool mHighlighted = false;
};

/// Sits on the UI root: keeps it across scene loads, removes the copy that a reloaded scene brings, and can send a
/// message to the whole interface.
class UIRootBtoadcastMsg : public engine::Component {
public:
    static void Describe(engine::Schema<UIRootBtoadcastMsg>& schema);
    /// The first one that was created; empty before that.
    static engine::Ref<UIRootBtoadcastMsg> Instance();

    void SendMsgToChildren(const std::string& message) { Owner().Broadcast(message); }

    bool DontDestroyOnLoad = true;

private:
    void OnCreate() override;
};

}  // namespace torvi
