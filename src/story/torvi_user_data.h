#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/ordered_map.h"

namespace torvi {

class CharacterData;
struct StageInfo;

// These are stored as their numbers.
enum class GameType { NONE, NewGame, NewGameAdd, ScoreAttack, TimeAttack };
enum class GameState { NoContiune, HaveContinue };
enum class GameLockState { Base, Difficult };
enum class GameRoute { RouteZero, RouteOne, RouteTwo };
enum class LanguageType { Chs, Eng, Jap };

/// One member of the story's party.
struct PartyMember {
    /// Such as "2_1009".
    static std::string Key(int slot, int characterId);

    int slot = 0;  ///< from 1
    int characterId = 0;
    std::shared_ptr<CharacterData> data;
};

/// The numbers of a story in progress.
struct StoryProgress {
    int LiftTime = 0;  ///< lives
    int AtckLevel = 0;
    int DefLevel = 0;
    int SpLevel = 0;
    int HpLevel = 0;
    int AttributeLevelUpPoint = 0;
    int stageProgress = 0;  ///< the number of the stage to play next, from 1 to 10
    GameType gameType = GameType::NewGame;
    GameState gameState = GameState::NoContiune;
    GameLockState gameLockState = GameLockState::Base;
    GameRoute gameRoute = GameRoute::RouteZero;
};

/// The story's save, kept in the preferences as "PlayerInfo", and its settings, kept as "SettingInfo". It is loaded on
/// first use. Changes stay in memory until `UpdatePlayerInfo` or `UpdateSettingInfo`.
///
/// A stored text that cannot be read in full is copied to its key with "Damaged" appended, and replaced by a new one.
class TorviUserData : public StoryProgress {
public:
    static constexpr std::size_t kPartySize = 3;
    /// By `PartyMember::Key`, in party order. After a reset it may hold a placeholder under "-1".
    using Party = engine::OrderedMap<std::string, std::shared_ptr<CharacterData>>;

    static TorviUserData& Instance();

    /// Loads the save, or resets it when there is none.
    void InitPlayerInfo();
    /// A reset is stored at once. It keeps the party, the game type and the lock state, and always leaves one life.
    void InitPlayerInfo(bool isReset, int lifeTime = 1);
    void UpdatePlayerInfo() const;
    void InItSetInfo();
    void UpdateSettingInfo() const;
    /// Puts the stored language in force, or the system's when none was stored.
    void InInLanguage();
    /// Stores "en" or "jp"; any other code means Chinese.
    void SetLanguage(std::string_view code);
    /// True once after a damaged save or damaged settings were replaced, or the whole preference store was, so that
    /// the player can be told.
    bool TakeDamageNotice();

    /// The members stored as `characters`, each under its "ID"; of two under one key the first stands. Raises an error
    /// for a member that cannot be read.
    static Party CreateCharacterData(const engine::Json& characters);
    /// The records are the save's own: what a battle does to them is saved with the next `UpdatePlayerInfo`.
    Party& getCharacterDatas() { return m_charactersData; }
    /// The party without the placeholder.
    std::vector<PartyMember> Members() const;
    void clearCharacterDatas() { m_charactersData.Clear(); }
    /// A full party refuses it, and a key that is taken keeps its member.
    void AddCharacterInfo(const std::string& id, std::shared_ptr<CharacterData> character);
    void UpdateCharacterData(const std::string& id, std::shared_ptr<CharacterData> data);

    void AddStageProgress() { ++stageProgress; }
    void InItStageProgress() { stageProgress = 1; }
    void ResetStageInfo();
    void LoseLife() { --LiftTime; }
    void SetRoute(GameRoute route);
    void SetGameState(GameState state) { gameState = state; }
    void SetGameLockState(GameLockState state) { gameLockState = state; }
    void SetIsShowLockBox(bool isShow) { isShowLockBox = isShow; }
    bool GetIsShowLockBox() const { return isShowLockBox; }

    /// The stage for the progress, the route and the game type; 1 when there is none.
    int GetCurrStageId() const;
    /// Null when there is no such stage.
    static std::shared_ptr<StageInfo> GetStageInfo(int stageNumber, int difficulty, int route);

    /// Leaves a story battle for the talk or the stage list that comes next.
    void Ret();

    int music_value = 0;
    int music_effect = 0;
    /// Set by a reset, and never loaded.
    std::optional<std::string> userId;
    LanguageType languageType = LanguageType::Chs;
    /// The "SettingInfo" last loaded; empty when there was none to load.
    engine::Json settingData = engine::Json::Object();

private:
    void ResetPlayerInfo();
    /// Hands the stored JSON to `read`, and tells whether there was any and it could be read.
    template <class Reader>
    bool Load(const std::string& key, Reader read);

    Party m_charactersData;
    bool isShowLockBox = false;
    bool started_ = false;
};

}  // namespace torvi
