#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/json.h"
#include "framework/helpers/singleton.h"

namespace torvi {

/// A view of a player record. Numbers are read through their text, and written only when they change.
class UserInfo {
public:
    explicit UserInfo(engine::Json record) : record_(std::move(record)) {}

    std::int32_t Level() const { return record_["level"].ToInt(); }
    void SetLevel(std::int32_t level) {
        if (level != Level()) record_.Set("level", level);
    }

    std::int64_t Exp() const { return record_["content"]["role"]["exp"].ToInt64(); }
    void SetExp(std::int64_t exp) {
        if (exp == Exp()) return;
        engine::Json content = record_["content"];
        content.Set("role", content["role"]).Set("exp", exp);
        record_.Set("content", std::move(content));
    }

    const engine::Json& Record() const { return record_; }

private:
    engine::Json record_;
};

/// Holds the player record of the run.
class UserData : public Singleton<UserData> {
public:
    std::optional<UserInfo> Info;
};

}  // namespace torvi
