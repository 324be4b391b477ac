#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table.h"

namespace torvi {

/// An answer that somebody else has given in a thread.
struct PostAck {
    bool operator==(const PostAck&) const = default;

    int ackTime = 0;
    int postId = 0;  ///< the id of its text
};

/// One thread on the phone.
struct PostContentInfo {
    /// The values of `postType`: a thread that the player answers, and one that is only read.
    static constexpr int kAnswerable = 1, kReadOnly = 2;
    static constexpr int kUnanswered = -1;

    std::int64_t startTime = 0;
    std::string titleId;
    std::string contentId;
    int choice = 0;  ///< a position in `playerAckIdList`, or `kUnanswered`
    std::int64_t playerAckTime = 0;
    int postType = 0;
    std::vector<PostAck> systemPostList;
    std::vector<int> playerAckIdList;  ///< the answers that the player may give
};

/// Fetches the phone's threads, and opens or refreshes the phone.
class PhoneMsgController {
public:
    /// By post key, which is "questid-type-step".
    using Posts = Table<std::string, PostContentInfo>;

    static PhoneMsgController& Instance() { return engine::Shared<PhoneMsgController>(); }

    void CSGetAllPosts();
    bool SCGetAllPosts(std::string_view message);

    void SetNeedRefreshPostData(bool value) { needRefreshPostData = value; }
    bool GetboolPostData() const { return needRefreshPostData; }

    /// The player's answer is not shown yet, so every quest list asks for the posts again.
    bool needRefreshPostData = false;
    /// By post type. A type without posts has no entry.
    engine::OrderedMap<int, Posts> postsDic;
};

}  // namespace torvi
