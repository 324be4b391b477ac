/*
 * Finds post texts and works out the ages that threads and replies show. Both age functions treat
 * the replies' ackTime as minutes, turn a difference of two of them into seconds through
 * SecondsSince, and count from the post's start. The player's own answers are instead dated by
 * playerAckTime alone. The results are seconds, which RelativeTimeText puts into words.
 */
#include "screens/features/phone/post_texts.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "screens/features/common/formats.h"

namespace torvi {
namespace {

constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour, kMonth = 30 * kDay;
// Largest unit first, because RelativeTimeText takes the first that fits: 5400 seconds give 1
// hour, rounded down.
constexpr std::pair<std::int64_t, const char*> kUnits[] = {
    {kMonth, "个月前"}, {kDay, "天前"}, {kHour, "小时前"}, {kMinute, "分钟前"}};

/// Far beyond any date, yet small enough that no sum of times overflows.
constexpr std::int64_t kTimeLimit = INT64_MAX / 4;

}  // namespace

std::shared_ptr<PostInfo> FindPostText(std::string_view id) {
    const std::optional<int> number = engine::TryParseInt(id);
    std::shared_ptr<PostInfo> row = number ? PostsMgr::GetInfoById(*number) : nullptr;
    if (!row) engine::LogWarning("there is no post text \"{}\"", id);
    return row;
}

std::string RelativeTimeText(std::int64_t elapsedSeconds) {
    for (const auto& [unit, suffix] : kUnits) {
        if (elapsedSeconds >= unit) return fmt::format("{}{}", elapsedSeconds / unit, suffix);
    }
    // Reached below one minute, and also for a negative age, as when a time lies ahead of the
    // clock.
    return "刚刚";
}

std::vector<PostAck> RepliesInOrder(const PostContentInfo& post) {
    std::vector<PostAck> replies = post.systemPostList;
    std::ranges::stable_sort(replies, {}, &PostAck::ackTime);
    return replies;
}

std::int64_t SecondsSince(std::int64_t time, std::int64_t extraMinutes) {
    return NowInSeconds() - std::clamp(time, -kTimeLimit, kTimeLimit) + extraMinutes * kMinute;
}

std::int64_t ThreadAge(const PostContentInfo& post) {
    if (post.choice >= 0) return post.playerAckIdList.empty() ? 0 : SecondsSince(post.playerAckTime);
    const std::vector<PostAck> replies = RepliesInOrder(post);
    if (replies.empty()) return 0;
    // Replies at minutes 5, 20 and 60 add 60 - 20 = 40 minutes; a lone reply at 60 adds all 60.
    const std::int64_t before = replies.size() > 1 ? replies[replies.size() - 2].ackTime : 0;
    return SecondsSince(post.startTime, replies.back().ackTime - before);
}

std::int64_t ReplyAge(const PostContentInfo& post, const PostAck& reply) {
    if (std::ranges::count(post.playerAckIdList, reply.postId) > 0) return SecondsSince(post.playerAckTime);
    // With replies at 5, 20 and 60, the first gets 55 extra minutes and the last none.
    const std::int64_t own = post.systemPostList.size() > 1 ? reply.ackTime : 0;
    return SecondsSince(post.startTime, RepliesInOrder(post).back().ackTime - own);
}

}  // namespace torvi
