#pragma once

#include <deque>
#include <optional>
#include <utility>

namespace torvi {

/// What was sent in the unanswered requests of one kind. A reply does not name its request, but replies come in order.
template <class Request>
class PendingRequests {
public:
    void Add(Request request) {
        if (std::exchange(doubted_, false)) requests_.clear();
        requests_.push_back(std::move(request));
    }

    /// The request that the reply at hand answers; none for a reply that came unasked.
    std::optional<Request> Take() {
        if (requests_.empty()) return std::nullopt;
        std::optional<Request> oldest = std::move(requests_.front());
        requests_.pop_front();
        return oldest;
    }

    /// The request that is answered next; an empty one when there is none.
    Request Oldest() const { return requests_.empty() ? Request{} : requests_.front(); }

    /// Whether a reply is still expected.
    bool IsWaiting() const { return !requests_.empty() && !doubted_; }

    /// After an error that may stand in for their replies. They can still be answered until the next request is added.
    void Doubt() { doubted_ = true; }

private:
    std::deque<Request> requests_;
    bool doubted_ = false;
};

}  // namespace torvi
