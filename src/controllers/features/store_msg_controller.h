#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/item_tables.h"

namespace torvi {

/// A card draw that is on offer for a time.
struct ActivityInfo {
    std::string endtime;
    int id = 0;
    int type = 0;
    std::vector<int> modes;  ///< the ways to draw: ids of the gacha goods table
    std::string name;
    std::vector<int> overduemodes;  ///< those that have run out
    std::string starttime;
};

/// A holder of one activity.
struct ActivityInfoData {
    std::shared_ptr<ActivityInfo> info;
};

/// The store's traffic and what it has on offer: card draws, and goods for inspiration fragments and particles.
class StoreMsgController {
public:
    static StoreMsgController& Instance() { return engine::Shared<StoreMsgController>(); }

    void CSGetActivity();
    void CSGetCard_Activity(int actId, int mode, const std::string& platform);
    void CSExchangeByInspirationFragment();
    void CSExchangeByInspirationParticle();
    void CSExchangeByCardBag(int Getamount, int classification, const std::string& platform,
                             const std::string& targetId, const std::string& targettype);

    bool SCGetActivity(std::string_view message);
    bool SCGetCard_Activity(std::string_view message);
    bool SCExchangeByInspirationFragment(std::string_view message);
    bool SCExchangeByInspirationParticle(std::string_view message);
    bool SCExchangeByCardBag(std::string_view message);

    /// It only grows. A later listing of an activity changes only its two lists of modes.
    Table<int, ActivityInfo> activityDic;
    std::vector<RewardInfo> inspirationFragmenList;
    std::vector<RewardInfo> inspirationParticleList;
};

}  // namespace torvi
