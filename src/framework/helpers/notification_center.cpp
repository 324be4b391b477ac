/*
 * Removes listeners and delivers events for the bus; a key without listeners is simply nothing to
 * do.
 */
#include "framework/helpers/notification_center.h"

#include <algorithm>

namespace torvi {

void NotificationCenter::RemoveEventListener(std::uint32_t key, const Listener& listener) {
    const auto entry = eventListeners.find(key);
    if (entry == eventListeners.end()) return;
    std::vector<Listener>& listeners = entry->second;
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    // The base of a reverse iterator lies one element further on, hence the step before
    // converting.
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
    // No empty list stays behind, which HasEventListener relies on.
    if (listeners.empty()) eventListeners.erase(entry);
}

void NotificationCenter::PostDispatchEvent(std::uint32_t key, const Notification& notification) {
    const auto entry = eventListeners.find(key);
    if (entry == eventListeners.end()) return;
    // A copy, since a listener may add or remove listeners.
    for (const Listener& listener : std::vector(entry->second)) listener(notification);
}

}  // namespace torvi
