/*
 * Turns the story's save into JSON and back. Both writers build on WriteHead and WriteMember, and
 * differ in the party they store and in their last keys. Reading has two halves: ReadProgress
 * takes the numbers at the top level, while CreateCharacterData parses each member's text and
 * passes it to ReadMember. Both halves return new objects, so an error raised on the way leaves
 * the caller's save as it was.
 */
#include "story/save_format.h"

#include "battle/rules/character_data.h"
#include "data/tables/table_reader.h"
#include "engine/core/error.h"

namespace torvi::save_format {
namespace {

using engine::Json;

// The ID of a slot without a character. It holds no underscore, so TorviUserData::Members does not
// take it for a member.
constexpr std::string_view kPlaceholderKey = "-1";

// Stores a list as an object keyed by index: 7 and 9 become "0": 7 and "1": 9. An empty list is
// stored as the defaults.
template <class Value>
Json WriteElements(std::vector<Value> values, const std::vector<Value>& defaults) {
    if (values.empty()) values = defaults;
    Json object = Json::Object();
    for (std::size_t i = 0; i < values.size(); ++i) object.Set(std::to_string(i), values[i]);
    return object;
}

/// The character table may give fewer entries than the default eight, or more.
template <class Value>
void ReadElements(const Json& object, std::vector<Value>& values) {
    // The list never gets shorter than it was. Starting from eight defaults, ten keys make it ten
    // long, while keys 0 to 5 leave the last two values at their defaults.
    values.resize(std::max(values.size(), object.Keys().size()));
    const Columns entries(object);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const std::string key = std::to_string(i); entries.Has(key)) entries.Read(key, values[i]);
    }
}

// The two operation limits are stored less GrantedOperations(): a limit of 5 with 2 granted is
// written as 3. The subtraction is done in 64 bits, so it cannot overflow an int.
Json WriteMember(std::string_view key, const CharacterData& data) {
    const CharacterData defaults;
    return Json::Object({
        {"ID", key},
        {"BaseAtk", data.BaseAtk},
        {"BaseDef", data.BaseDef},
        {"BaseHp", data.BaseHp},
        {"BaseCritLevel", data.BaseCritLevel},
        {"Level", data.Level},
        {"ElementAtk", WriteElements(data.ElementAtk, defaults.ElementAtk)},
        {"ElementDef", WriteElements(data.ElementDef, defaults.ElementDef)},
        {"fShieldValue", data.fShieldValue},
        {"nMaxAttackNum", std::int64_t{data.nMaxAttackNum} - data.GrantedOperations()},
        {"nMaxSkillNum", data.nMaxSkillNum},
        {"nMaxOperateNum", std::int64_t{data.nMaxOperateNum} - data.GrantedOperations()},
        {"BaseSp", data.BaseSp},
        {"MaxSp", data.MaxSp},
        {"SPGain", data.SPGain},
        {"CurrentHP", data.CurrentHP},
        {"CurrentSP", data.CurrentSP},
    });
}

// Starts from a fresh record and overwrites its fields. The ID is not read here, since the caller
// uses it as the party's key.
std::shared_ptr<CharacterData> ReadMember(const Json& member) {
    auto data = std::make_shared<CharacterData>();
    Columns(member)
        .Read("BaseAtk", data->BaseAtk)
        .Read("BaseDef", data->BaseDef)
        .Read("BaseHp", data->BaseHp)
        .Read("BaseCritLevel", data->BaseCritLevel)
        .Read("fShieldValue", data->fShieldValue)
        .Read("nMaxAttackNum", data->nMaxAttackNum)
        .Read("nMaxSkillNum", data->nMaxSkillNum)
        .Read("nMaxOperateNum", data->nMaxOperateNum)
        .Read("BaseSp", data->BaseSp)
        .Read("MaxSp", data->MaxSp)
        .Read("SPGain", data->SPGain)
        .Read("CurrentHP", data->CurrentHP)
        .Read("CurrentSP", data->CurrentSP);
    // The element lists are objects of their own, so they are read apart from the plain columns.
    ReadElements(member["ElementAtk"], data->ElementAtk);
    ReadElements(member["ElementDef"], data->ElementDef);
    return data;
}

/// The keys with which the save and the reset record both begin.
Json WriteHead(const TorviUserData& save, Json characters) {
    return Json::Object({
        {"UserID", save.userId},
        {"Characters", std::move(characters)},
        {"Life", save.LiftTime},
        {"AtckLevel", save.AtckLevel},
        {"DefLevel", save.DefLevel},
        {"SpLevel", save.SpLevel},
        {"HpLevel", save.HpLevel},
        {"AttributeLevelUpPoint", save.AttributeLevelUpPoint},
        {"GameType", static_cast<int>(save.gameType)},
        {"GameState", static_cast<int>(save.gameState)},
        {"GameRoute", static_cast<int>(save.gameRoute)},
    });
}

}  // namespace

Json WritePlayerInfo(const TorviUserData& save, const TorviUserData::Party& party) {
    Json characters = Json::Object();
    // Each member is a JSON text of its own, inside a string.
    for (const auto& [key, data] : party) characters.Set(key, WriteMember(key, *data).Dump());
    // The characters are moved into the record, so the local object must not be used after this.
    Json record = WriteHead(save, std::move(characters));
    record.Set("GameLockState", static_cast<int>(save.gameLockState));
    record.Set("StageProgress", save.stageProgress);
    record.Set("LanguageType", static_cast<int>(save.languageType));
    return record;
}

Json WriteResetRecord(const TorviUserData& save) {
    Json placeholder = WriteMember(kPlaceholderKey, {});
    // Set after the member is written, so the shield is 0 whatever a fresh CharacterData holds.
    placeholder.Set("fShieldValue", 0);
    Json characters = Json::Object();
    for (std::size_t slot = 0; slot < TorviUserData::kPartySize; ++slot)
        characters.Set(std::to_string(slot), placeholder.Dump());
    Json record = WriteHead(save, std::move(characters));
    // These two keys come in the reverse of their order in WritePlayerInfo, which also adds
    // LanguageType.
    record.Set("StageProgress", save.stageProgress);
    record.Set("GameLockState", static_cast<int>(save.gameLockState));
    return record;
}

StoryProgress ReadProgress(const Json& record) {
    const Columns columns(record);
    // A number that names no state would send the story down a road that does not exist.
    const auto state = [&columns]<class Enum>(std::string_view key, Enum last) {
        const int value = columns.Int(key);
        // Accepts 0 up to the given last enumerator, so -1 is refused, as is one past the last. An
        // enumerator added behind that one must also be passed as the new limit below, or saves
        // that hold it are refused.
        if (value < 0 || value > static_cast<int>(last)) throw engine::Error("\"{}\" holds {}", key, value);
        return static_cast<Enum>(value);
    };
    return {
        .LiftTime = columns.Int("Life"),
        .AtckLevel = columns.Int("AtckLevel"),
        .DefLevel = columns.Int("DefLevel"),
        .SpLevel = columns.Int("SpLevel"),
        .HpLevel = columns.Int("HpLevel"),
        .AttributeLevelUpPoint = columns.Int("AttributeLevelUpPoint"),
        .stageProgress = columns.Int("StageProgress"),
        .gameType = state("GameType", GameType::TimeAttack),
        .gameState = state("GameState", GameState::HaveContinue),
        .gameLockState = state("GameLockState", GameLockState::Difficult),
        .gameRoute = state("GameRoute", GameRoute::RouteTwo),
    };
}

}  // namespace torvi::save_format

namespace torvi {

// Rebuilds the party from the member texts. The key comes from the ID inside each text, not from
// the key under which the text is stored.
TorviUserData::Party TorviUserData::CreateCharacterData(const engine::Json& characters) {
    Party party;
    for (const engine::Json& text : characters) {
        const engine::Json member = engine::Json::Parse(text.AsString());
        const std::string key = member["ID"].Text();
        // The first member with an ID wins. The placeholders of a reset record all carry "-1", so
        // together they become a single entry.
        if (!party.Contains(key)) party.Add(key, save_format::ReadMember(member));
    }
    return party;
}

}  // namespace torvi
