/*
 * Keeps the login record in a shared cache and in the encrypted store. Init fills the cache from
 * the store; writePassPort replaces the cache first, then saves and notifies the listeners. The
 * getters read the cache while hasPassPort reads the store, so the two can differ after a deletion
 * or a failed save. Changes to the login types are made in the cache and then go through
 * writePassPort.
 */
#include "online/passport/user_passport_data.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/platform/key_store.h"
#include "engine/platform/preferences.h"

namespace torvi {
namespace {

constexpr std::string_view kEmailState = "uEmailState";
constexpr std::string_view kLoginTypes = "LOGIN_TYPE";

struct Passport {
    engine::Json m_Passprot;  // unset when there is no record
    std::vector<engine::Callback<>> onSave;
};

engine::Json& Cache() {
    return engine::Shared<Passport>().m_Passprot;
}

/// Empty for what is no scalar.
std::string TextOf(const engine::Json& value) {
    return value.IsString() || value.IsNumber() || value.IsBool() ? value.Text() : std::string();
}

/// Unset unless the text is a record.
engine::Json ParseRecord(std::string_view text) {
    std::optional<engine::Json> record = engine::Json::TryParse(text);
    return record && record->Has("key") ? std::move(*record) : engine::Json();
}

engine::Json ReadStoredRecord() {
    if (!engine::Prefs().Has(UserPassportData::m_strPassPort)) return {};
    engine::Json record =
        ParseRecord(engine::Shared<engine::KeyStore>().Read(UserPassportData::m_strPassPort).value_or(""));
    if (record.IsUnset()) UserPassportData::deletePassPort();
    return record;
}

/// The server sends the list as an array, or as a text that holds one. Anything else counts as an empty list.
engine::Json LoginTypes() {
    const engine::Json* member = Cache().Find(kLoginTypes);
    if (!member) return engine::Json::Array();
    const std::optional<engine::Json> list = member->IsString() ? engine::Json::TryParse(member->AsString()) : *member;
    return list && list->IsArray() ? *list : engine::Json::Array();
}

}  // namespace

void UserPassportData::Init() {
    if (engine::Prefs().Has(m_strPassPort)) Cache() = ReadStoredRecord();
}

bool UserPassportData::writePassPort(std::string_view text) {
    Cache() = ParseRecord(text);
    if (!haveLoginCache()) return false;
    // A record that cannot be kept still serves this run.
    if (engine::Guard("UserPassportData", [text] { engine::Shared<engine::KeyStore>().Write(m_strPassPort, text); })) {
        // The loop runs over a copy, so an action may add or remove listeners without breaking it.
        for (const engine::Callback<>& action : std::vector(m_EvSavePassPort())) action();
    }
    return true;
}

void UserPassportData::deletePassPort() {
    engine::Prefs().Delete(m_strPassPort);
    engine::Prefs().Save();
}

bool UserPassportData::hasPassPort() {
    return !ReadStoredRecord().IsUnset();
}

bool UserPassportData::haveLoginCache() {
    return !Cache().IsUnset();
}

std::vector<engine::Callback<>>& UserPassportData::m_EvSavePassPort() {
    return engine::Shared<Passport>().onSave;
}

std::string UserPassportData::Member(std::string_view name) {
    const engine::Json* member = Cache().Find(name);
    return member ? TextOf(*member) : std::string();
}

bool UserPassportData::hasBindEmail() {
    // A record without this member counts as bound. With it, the value must read "1", be it a text
    // or a number.
    return !Cache().Has(kEmailState) || Member(kEmailState) == "1";
}

void UserPassportData::setHasBindEmail() {
    if (haveLoginCache()) Cache().Set(kEmailState, "1");
}

bool UserPassportData::isBindType(std::string_view type) {
    const engine::Json types = LoginTypes();
    // Elements are compared through their text, so the number 1 in the list matches the type "1".
    return std::ranges::count(types.Values(), type, TextOf) > 0;
}

void UserPassportData::addLoginType(std::string_view type) {
    if (!haveLoginCache()) return;
    // LoginTypes returns a copy in array form, so a list that came as a text is stored as a real
    // array once a type is added.
    if (!isBindType(type)) Cache().Set(kLoginTypes, LoginTypes()).Add(type);
    // This saves and notifies even when the type was in the list already.
    writePassPort(Cache().Dump());
}

void UserPassportData::delLoginType(std::string_view type) {
    const engine::Json types = LoginTypes();
    if (types.Size() == 0) return;
    // The loop reads from types, which is a copy, so emptying the cached list first loses nothing.
    engine::Json& kept = Cache().Set(kLoginTypes, engine::Json::Array());
    for (const engine::Json& element : types) {
        // Deleting "a" from the list "a", "b", "a" leaves just "b". The kept elements are written
        // back as text, so a number 1 becomes "1".
        if (TextOf(element) != type) kept.Add(TextOf(element));
    }
    writePassPort(Cache().Dump());
}

}  // namespace torvi
