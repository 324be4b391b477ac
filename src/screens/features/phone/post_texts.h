#pragma once

#include "controllers/features/phone_msg_controller.h"
#include "data/tables/post_tables.h"

namespace torvi {

/// The row of the post text table with that id. A missing one is logged and gives null.
std::shared_ptr<PostInfo> FindPostText(std::string_view id);

/// How long ago something was, in the largest unit that fits.
std::string RelativeTimeText(std::int64_t elapsedSeconds);

/// The replies of others, earliest first.
std::vector<PostAck> RepliesInOrder(const PostContentInfo& post);

/// The seconds since a Unix time, and that many minutes more.
std::int64_t SecondsSince(std::int64_t time, std::int64_t extraMinutes = 0);

/// The age that the list shows for a thread.
std::int64_t ThreadAge(const PostContentInfo& post);

/// The age that a thread shows for one of its replies. The thread must have replies of others.
std::int64_t ReplyAge(const PostContentInfo& post, const PostAck& reply);

}  // namespace torvi
