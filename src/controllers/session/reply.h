#pragma once

#include <string_view>
#include <vector>

#include "data/tables/item_tables.h"
#include "engine/core/json.h"

namespace torvi {

/// A reply of the game server, as its handler reads it.
///
/// A member that is missing or unreadable raises an error, upon which the registry closes the loading box. Handlers
/// therefore read all that they need before they change anything.
class Reply {
public:
    static constexpr int kSuccess = 1;

    /// Writes the prefix, the body and the code to the log console.
    Reply(std::string_view message, std::string_view logPrefix);

    bool Succeeded() const { return body_["code"].AsInt() == kSuccess; }
    /// Also closes the loading box when the server has refused.
    bool Accept() const;

    const engine::Json& Body() const { return body_; }
    const engine::Json& Content() const { return body_["content"]; }
    /// Null when the content lacks the member, or there is no content.
    const engine::Json* Find(std::string_view member) const;

private:
    engine::Json body_;
};

std::vector<int> ReadInts(const engine::Json& list);
/// A list of goods. What is not an array counts as an empty one.
std::vector<RewardInfo> ReadRewards(const engine::Json& goods);
void OpenRewardBox(const std::vector<RewardInfo>& rewards);

}  // namespace torvi
