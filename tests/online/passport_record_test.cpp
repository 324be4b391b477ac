#include "engine/platform/key_store.h"
#include "engine/platform/preferences.h"
#include "online/online_fixture.h"
#include "online/passport/user_data.h"
#include "online/passport/user_passport_data.h"

namespace torvi {
namespace {

using Passport = UserPassportData;
using PassportRecordTest = OnlineTest;

std::string Stored() {
    return engine::Shared<engine::KeyStore>().Read("PassPort").value_or("");
}

TEST_F(PassportRecordTest, OutlastsTheRunEncryptedUnderAPrivateKey) {
    int saves = 0;
    Passport::m_EvSavePassPort().push_back([&saves] { ++saves; });
    EXPECT_TRUE(Passport::writePassPort(R"({"key": "open sesame", "GS_ID": 7})"));
    for (const std::string_view refused : {"", "{oops", R"(["key"])", R"({"U_ID":"1"})"}) {
        EXPECT_FALSE(Passport::writePassPort(refused) || Passport::haveLoginCache()) << refused;
    }
    EXPECT_EQ(saves, 1);

    Restart();
    EXPECT_FALSE(StoredInTheClear("sesame"));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(environment.dataFolder / "device.key").permissions(),
              perms::owner_read | perms::owner_write);
    EXPECT_TRUE(Passport::hasPassPort() && Passport::Key().empty());
    Passport::Init();
    EXPECT_EQ(Passport::Key() + Passport::GameServerID(), "open sesame7");
}

TEST_F(PassportRecordTest, AStoredValueThatIsDamagedOrForeignIsDeleted) {
    const auto sealedAs = [](std::string_view preference) {
        engine::Shared<engine::KeyStore>().Write(preference, R"({"key":"k"})");
        return engine::Prefs().GetString(preference);
    };
    std::string altered = sealedAs("PassPort");
    altered[altered.size() - 8] = altered[altered.size() - 8] == 'A' ? 'B' : 'A';
    for (const std::string& value : {altered, altered.substr(0, 12), sealedAs("Other"), {"{oops"}, {"{}"}}) {
        engine::Prefs().SetString("PassPort", value);
        Passport::Init();
        EXPECT_FALSE(Passport::haveLoginCache() || engine::Prefs().Has("PassPort")) << value;
    }

    engine::Prefs().SetString("PassPort", R"({"key":"plain"})");
    EXPECT_TRUE(Passport::hasPassPort());

    sealedAs("PassPort");
    std::filesystem::remove(environment.dataFolder / "device.key");
    Restart();
    EXPECT_FALSE(Passport::hasPassPort());
}

TEST_F(PassportRecordTest, LoginTypesAreReadInBothFormsAndStoredAsAnArray) {
    Passport::addLoginType("wx");
    EXPECT_FALSE(Passport::haveLoginCache());

    Passport::writePassPort(R"({"key":"k","LOGIN_TYPE":"[\"qq\"]"})");
    EXPECT_TRUE(Passport::isBindType("qq") && !Passport::isBindType("QQ"));
    Passport::addLoginType("qq");
    EXPECT_EQ(Stored(), R"({"key":"k","LOGIN_TYPE":"[\"qq\"]"})");
    Passport::addLoginType("wx");
    EXPECT_EQ(Stored(), R"({"key":"k","LOGIN_TYPE":["qq","wx"]})");
    Passport::delLoginType("qq");
    EXPECT_EQ(Stored(), R"({"key":"k","LOGIN_TYPE":["wx"]})");
}

TEST(UserInfoTest, WritesOnlyWhatChanges) {
    UserInfo info(engine::Json::Parse(R"({"level":"3","content":{"role":{"exp":"5","hp":1}}})"));
    info.SetLevel(3);
    info.SetExp(1LL << 40);
    EXPECT_EQ(info.Record().Dump(), R"({"level":"3","content":{"role":{"exp":1099511627776,"hp":1}}})");
}

}  // namespace
}  // namespace torvi
