/*
 * Carries events to listeners through a map from a number to a list of callbacks, and keeps a
 * separate map of names by id. The shorter posting overloads build a Notification and end in the
 * one that takes it, which calls the listeners at once, in the order they were added. Payloads
 * travel as pointers to a common base, so a listener has to cast to the type that it expects.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "framework/helpers/singleton.h"

namespace torvi {

/// The base of what an event can carry.
struct EventArgs {
    // Being virtual, it also lets a listener use dynamic_cast on the payload.
    virtual ~EventArgs() = default;
};

struct EventArgsTest : EventArgs {
    EventArgsTest(int number, std::string text) : id(number), name(std::move(text)) {}

    int id;
    std::string name;
};

struct Notification {
    // Null when the event was posted without one, and so is param.
    engine::Ref<engine::Object> sender{};
    std::shared_ptr<EventArgs> param{};
};

/// An event bus whose events are numbers.
class NotificationCenter {
public:
    using Listener = engine::Callback<const Notification&>;

    static NotificationCenter& Get() { return engine::Shared<NotificationCenter>(); }

    /// A listener that is added twice is called twice.
    void AddEventListener(std::uint32_t key, Listener listener) { eventListeners[key].push_back(std::move(listener)); }
    bool HasEventListener(std::uint32_t key) const { return eventListeners.contains(key); }
    /// Its last occurrence only.
    void RemoveEventListener(std::uint32_t key, const Listener& listener);
    void RemoveEventListener(std::uint32_t key) { eventListeners.erase(key); }

    void PostDispatchEvent(std::uint32_t key, const Notification& notification = {});
    void PostDispatchEvent(std::uint32_t key, engine::Ref<engine::Object> sender, std::shared_ptr<EventArgs> param) {
        PostDispatchEvent(key, Notification{std::move(sender), std::move(param)});
    }
    void PostDispatchEvent(std::uint32_t key, std::shared_ptr<EventArgs> param) {
        PostDispatchEvent(key, nullptr, std::move(param));
    }

private:
    std::map<std::uint32_t, std::vector<Listener>> eventListeners;
};

/// The names of messages, by id.
class MsgFunController : public Singleton<MsgFunController> {
public:
    // A second name for the same id replaces the first.
    void Register(std::int64_t id, std::string name) { msgFunDic[id] = std::move(name); }
    void Reset() { msgFunDic.clear(); }

    std::map<std::int64_t, std::string> msgFunDic;
};

}  // namespace torvi
