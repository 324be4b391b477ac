#pragma once

#include <string>

#include "data/tables/table.h"

// The tables of the store's gacha, the phone's posts and the expeditions. Each is parsed from a whole server reply.
namespace torvi {

/// One offer of the gacha.
struct GatchagoodsInfo {
    int id = 0;
    int gatchaTimes = 0;  ///< the draws that it gives
    int currency = 0;
    int price = 0;
    int limit = 0;
};

class GatchagoodsMgr : public TableManager<int, GatchagoodsInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// A post, or a reply to one.
struct PostInfo {
    int postReplyID = 0;
    int postReplyType = 0;
    std::string nickName;
    std::string posterIcon;
    std::string postPicture;
    std::string postReplyContent;
};

class PostsMgr : public TableManager<int, PostInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// A post that asks for an expedition.
struct PostQuestInfo {
    int PostQuestID = 0;
    int PostQuestTime = 0;
    std::string PostQuestCondition;
    int PostQuestLevel = 0;
    std::string PostQuestLowReward, PostQuestMiddleReward, PostQuestHighReward;
};

class PostQuestMgr : public TableManager<int, PostQuestInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// One expedition level of the player.
struct PostLevelInfo {
    int postLevel = 0;
    int postTeam = 0;  ///< the teams that are open at this level
    int postLevelExp = 0;
    std::string postLevelUnlocked;
};

class PostLevelMgr : public TableManager<int, PostLevelInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// The name of an ability that expeditions ask for.
struct PostabilityInfo {
    int id = 0;
    std::string name;
};

class PostabilityMgr : public TableManager<int, PostabilityInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// A character who goes on expeditions.
struct PostCharacterInfo {
    int PostCharaID = 0;
    std::string PostCharaName;
    std::string PostCharaAddition;
    int PostCharaSkill = 0;
};

class PostcharacterMgr : public TableManager<int, PostCharacterInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// A skill of an expedition character.
struct PostCharaSkillInfo {
    int postCharaSkillID = 0;
    std::string postCharaSkillDescription;
};

class PostcharaskillMgr : public TableManager<int, PostCharaSkillInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

/// One step in the awakening of an expedition character.
struct PostCharaawakeInfo {
    int PostCharaAwakeID = 0;
    int PostCharaAwakeLevel = 0;
    std::string PostCharaAwakeMaterials;
    int PostCharaAwakeSkill = 0;
};

class PostcharaawakeMgr : public TableManager<int, PostCharaawakeInfo> {
public:
    static void ParseJson(const engine::Json& reply);
};

}  // namespace torvi
