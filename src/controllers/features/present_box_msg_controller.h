#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/table.h"

namespace torvi {

/// Why a gift was given.
enum class PresentSource {
    Box,
    Quest,
    Stage,
    BreakDown,
    Compound,
    QuestPoint,
    Inspirationfragment,
    Inspirationparticle,
    OperationalIssue,
    GetCard,
};

/// Whether a waiting gift expires.
enum class PresentType { giftslimited = 1, giftstermless = 2 };
enum class PresentGetType { Await = 1, History = 2 };

/// One gift of the gift box. Its times are Unix seconds.
struct giftItemData {
    std::string id;
    std::string moudleid;  ///< the id of the thing in its table
    int type = 0;          ///< the kind of reward
    int num = 0;
    int source = 0;  ///< a `PresentSource`
    std::int64_t createtime = 0;
    std::int64_t deadtime = 0;
    std::int64_t gettime = 0;
    PresentType timeType{};  ///< 0 in the history
    PresentGetType getType{};
};

/// The gift box's traffic and its two lists. Taking a gift asks for the lists again.
class PresentBoxMsgController {
public:
    using Gifts = Table<int, giftItemData>;

    static PresentBoxMsgController& Instance() { return engine::Shared<PresentBoxMsgController>(); }

    void CSGetPresentInfo();
    void CSGetPresentAll();
    void CSGetSingle(int giftId);

    bool SCGetPresentInfo(std::string_view message);
    bool SCGetAll(std::string_view message) { return OnTaken(message, "返回批量获取消息"); }
    bool SCGetSingle(std::string_view message) { return OnTaken(message, "返回单个获取消息"); }

    Gifts giftDic;
    /// It only grows.
    Gifts giftHistoryDic;

private:
    bool OnTaken(std::string_view message, std::string_view logPrefix);
};

}  // namespace torvi
