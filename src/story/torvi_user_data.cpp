/*
 * Keeps the story's save in memory and stores it in the preferences as two JSON texts, the
 * player's record and the settings. The first call of Instance loads both and then applies the
 * language. When a text is absent or cannot be read, defaults are set and written in its place.
 * Changes to the party stay in memory until UpdatePlayerInfo is called, and GetCurrStageId derives
 * the stage from progress, game type and route.
 */
#include "story/torvi_user_data.h"

#include "battle/rules/character_data.h"
#include "data/language/language_system.h"
#include "data/tables/story_tables.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "framework/game_client.h"
#include "story/save_format.h"

namespace torvi {
namespace {

// Saves are found by these keys, so a changed key would leave the stored ones behind.
constexpr char kPlayerInfoKey[] = "PlayerInfo";
constexpr char kSettingInfoKey[] = "SettingInfo";
constexpr char kResetUserId[] = "11111111";

/// The stages in which the two routes differ.
constexpr int kFirstRouteStage = 5;
constexpr int kLastRouteStage = 7;
constexpr int kFallbackStageId = 1;

// Whatever is neither Chs nor Eng gives "jp".
std::string CodeOf(LanguageType language) {
    if (language == LanguageType::Chs) return "chs";
    return language == LanguageType::Eng ? "en" : "jp";
}

// A type without a difficulty gives none, and a row that has a difficulty number does not match
// that.
std::optional<int> DifficultyOf(GameType type) {
    if (type == GameType::NewGame) return 1;
    if (type == GameType::NewGameAdd) return 2;
    return std::nullopt;
}

/// Without a route, any will do.
std::shared_ptr<StageInfo> FindStage(int number, std::optional<int> difficulty, std::optional<int> route) {
    for (const auto& [id, stage] : StageMgr::_infos()) {
        if (stage->stageNumber == number && stage->difficulty == difficulty && (!route || stage->route == route))
            return stage;
    }
    return nullptr;
}

}  // namespace

// Members splits the key at the same underscore, so the two must change together.
std::string PartyMember::Key(int slot, int characterId) {
    return fmt::format("{}_{}", slot, characterId);
}

TorviUserData& TorviUserData::Instance() {
    TorviUserData& save = engine::Shared<TorviUserData>();
    // The flag is set before the loading starts, so a call of Instance from within it gets the
    // save and does not load again.
    if (!std::exchange(save.started_, true)) {
        save.InitPlayerInfo();
        // Has to run before InInLanguage, which looks in settingData for a stored language.
        save.InItSetInfo();
        save.InInLanguage();
    }
    return save;
}

// False means that the caller must set defaults. An absent text is no damage and is not reported.
template <class Reader>
bool TorviUserData::Load(const std::string& key, Reader read) {
    const std::string text = engine::Prefs().GetString(key);
    if (text.empty()) return false;
    if (engine::Guard(fmt::format("the stored \"{}\"", key), [&] { read(engine::Json::Parse(text)); })) return true;
    // The callers write defaults under the same key after a failure, so the bad text is kept under
    // another one, such as "PlayerInfoDamaged".
    engine::Prefs().SetString(key + "Damaged", text);
    engine::Prefs().ReportDamage();
    return false;
}

bool TorviUserData::TakeDamageNotice() {
    return engine::Prefs().TakeDamageReport();
}

void TorviUserData::InitPlayerInfo() {
    InitPlayerInfo(false);
}

void TorviUserData::InitPlayerInfo(bool isReset, int /*lifeTime*/) {
    const auto read = [this](const engine::Json& record) {
        // What can fail on a bad record is done first; members are added only after both the party
        // and the progress have been read.
        const Party party = CreateCharacterData(record["Characters"]);
        static_cast<StoryProgress&>(*this) = save_format::ReadProgress(record);
        for (const auto& [key, data] : party) AddCharacterInfo(key, data);
    };
    // A reset does not even look at the stored record.
    if (!isReset && Load(kPlayerInfoKey, read)) return;
    ResetPlayerInfo();
    UpdatePlayerInfo();
}

void TorviUserData::ResetPlayerInfo() {
    userId = kResetUserId;
    // The game type and the lock state survive a reset. Fields not named here go back to their
    // defaults, and the right side is complete before the assignment, so it still reads the old
    // values.
    static_cast<StoryProgress&>(*this) = {
        .LiftTime = 1, .stageProgress = 1, .gameType = gameType, .gameLockState = gameLockState};
    const engine::Json record = save_format::WriteResetRecord(*this);
    for (const auto& [key, data] : CreateCharacterData(record["Characters"])) AddCharacterInfo(key, data);
    engine::LogInfo("{}", record.Dump());
}

void TorviUserData::UpdatePlayerInfo() const {
    engine::Prefs().SetString(kPlayerInfoKey, save_format::WritePlayerInfo(*this, m_charactersData).Dump());
}

void TorviUserData::InItSetInfo() {
    // An error halfway may leave some fields set, which does no harm, as all of them get defaults
    // below.
    const bool loaded = Load(kSettingInfoKey, [this](const engine::Json& record) {
        music_value = record["MusicValue"].ToInt();
        music_effect = record["MusicEffect"].ToInt();
        languageType = static_cast<LanguageType>(record["LanguageType"].ToInt());
        settingData = record;
    });
    if (loaded) return;
    // Left without a LanguageType, which tells InInLanguage to ask LanguageSystem for one. The Chs
    // written below lasts only until then.
    settingData = engine::Json::Object();
    music_value = music_effect = 0;
    languageType = LanguageType::Chs;
    UpdateSettingInfo();
}

void TorviUserData::UpdateSettingInfo() const {
    const engine::Json record = engine::Json::Object(
        {{"MusicValue", music_value}, {"MusicEffect", music_effect}, {"LanguageType", static_cast<int>(languageType)}});
    engine::Prefs().SetString(kSettingInfoKey, record.Dump());
}

void TorviUserData::InInLanguage() {
    if (!settingData.Has("LanguageType")) SetLanguage(LanguageSystem::SetLa());
    GameClient::Instance()->m_strLanguage = CodeOf(languageType);
    // Comes after the client has received the code of the new language.
    LanguageSystem::Instance()->ReInit();
}

// "en" gives Eng and "jp" gives Jap; any other code, "chs" included, gives Chs.
void TorviUserData::SetLanguage(std::string_view code) {
    languageType = LanguageType::Chs;
    for (const LanguageType language : {LanguageType::Eng, LanguageType::Jap}) {
        if (code == CodeOf(language)) languageType = language;
    }
    UpdateSettingInfo();
}

// "3_1010" becomes slot 3 and character 1010. Keys of another shape, such as the placeholder "-1",
// are left out.
std::vector<PartyMember> TorviUserData::Members() const {
    std::vector<PartyMember> members;
    for (const auto& [key, data] : m_charactersData) {
        const std::vector<std::string> parts = engine::Split(key, '_');
        if (parts.size() != 2) continue;
        const auto slot = engine::TryParseInt(parts[0]);
        const auto characterId = engine::TryParseInt(parts[1]);
        if (slot && characterId) members.push_back({*slot, *characterId, data});
    }
    return members;
}

// An id that is already in the party keeps its old record without a message; UpdateCharacterData
// is the way to replace one.
void TorviUserData::AddCharacterInfo(const std::string& id, std::shared_ptr<CharacterData> character) {
    if (!character || m_charactersData.Size() >= kPartySize) {
        engine::LogInfo("id = {} 添加失败", id);
    } else if (!m_charactersData.Contains(id)) {
        m_charactersData.Add(id, std::move(character));
    }
}

void TorviUserData::UpdateCharacterData(const std::string& id, std::shared_ptr<CharacterData> data) {
    if (!data || !m_charactersData.Contains(id)) {
        engine::LogInfo("id = {} 不正确！！", id);
        return;
    }
    engine::LogInfo("id = {} 的角色数据更新！！", id);
    engine::LogInfo("{}", data->CurrentHP);
    m_charactersData.Set(id, std::move(data));
}

void TorviUserData::ResetStageInfo() {
    gameRoute = GameRoute::RouteZero;
    InItStageProgress();
}

void TorviUserData::SetRoute(GameRoute route) {
    gameRoute = route;
    engine::LogInfo("当前线路{}", static_cast<int>(route));
}

int TorviUserData::GetCurrStageId() const {
    std::optional<int> route;
    // At progress 6 the row must match the current route as well; at progress 4 the route is
    // ignored, and the first row with the right number and difficulty is taken.
    if (stageProgress >= kFirstRouteStage && stageProgress <= kLastRouteStage) route = static_cast<int>(gameRoute);
    const auto stage = FindStage(stageProgress, DifficultyOf(gameType), route);
    return stage ? stage->stageID : kFallbackStageId;
}

// Gives null when no row matches, where GetCurrStageId gives a fallback id.
std::shared_ptr<StageInfo> TorviUserData::GetStageInfo(int stageNumber, int difficulty, int route) {
    return FindStage(stageNumber, difficulty, route);
}

}  // namespace torvi
