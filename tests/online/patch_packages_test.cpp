#include "data/language/language_system.h"
#include "engine/net/limits.h"
#include "engine/net/package_cache.h"
#include "engine/render/texture.h"
#include "framework/resources/resource_system.h"
#include "online/online_fixture.h"
#include "online/peer_tool.h"

namespace torvi {
namespace {

using support::HttpCall;
using testing::ElementsAre;
using Files = std::map<std::string, std::string>;
using Status = ResourceSystem::Status;

std::string Zip(const Files& files) {
    const support::TemporaryFolder folder;
    for (const auto& [name, bytes] : files) engine::WriteFile(folder.Path() / name, bytes);
    return PeerTool(fmt::format("zip '{}'", folder.Path().string()));
}

/// Lists the texts "Note" and "Other" and the picture "Art" in one package.
std::string Registry(int version, std::string_view package = "base") {
    return fmt::format(R"({{"packages": [["{0}", {1}]], "assets": [["Assets/Resources/Note", "json", "{0}", true],
        ["Assets/Resources/Other", "json", "{0}", false], ["Assets/Resources/Art", "png", "{0}", false]]}})",
                       package, version);
}

class PatchPackagesTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        WriteContent("Note.txt", "built in");
        System().SetUpdateUrl(server.Url() + "patches");
    }

    static ResourceSystem& System() { return *ResourceSystem::Instance(); }

    /// Each is a source of its own.
    ResourceSystem::OnResourceLoad Keep() {
        return [this](const std::shared_ptr<engine::Asset>& asset) {
            const auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
            loaded.push_back(text ? text->Text() : asset ? std::string(asset->Name()) : "none");
        };
    }
    std::vector<std::string> Await(std::size_t count) {
        WaitForPeer("the assets", [&] { return loaded.size() >= count; });
        Step(3);
        return std::exchange(loaded, {});
    }
    /// Loads the note, and serves that download if a package is given.
    std::string LoadNote(const std::optional<std::string>& served = {}) {
        ResourceSystem::Load("Note", Keep());
        if (served) HttpCall(server).Reply(*served);
        return Await(1).front();
    }
    Status Check(const std::optional<std::string>& served = {}) {
        bool done = false;
        System().Check([&done] { done = true; });
        if (served) {
            HttpCall call(server);
            EXPECT_EQ(call.target, "/public/wp8/registry_android.patch5");
            call.Reply(*served);
        }
        WaitForPeer("the check", [&] { return done; });
        return System().status();
    }

    const std::string package = Zip({{"Assets/Resources/Note.txt", "patched"},
                                     {"Assets/Resources/Other.json", "other"},
                                     {"Assets/Resources/Art.png", engine::Image{1, 1, {1, 2, 3, 4}}.ToPng()}});
    std::vector<std::string> loaded;
};

TEST_F(PatchPackagesTest, WhatTheAppCarriesArrivesInsideTheCall) {
    for (const std::string_view path : {"Note", "Missing", "../content/Note"}) ResourceSystem::Load(path, Keep());
    EXPECT_THAT(loaded, ElementsAre("built in", "none", "none"));
}

TEST_F(PatchPackagesTest, APackageIsDownloadedOnceAndThenCachedByVersion) {
    EXPECT_EQ(Check(Zip({{"registry.txt", Registry(5)}})), Status::UptoDate);
    ResourceSystem::Load("Art", Keep());
    ResourceSystem::Load("Note", engine::kAssetKind<engine::TextAsset>, Keep());
    EXPECT_THAT(loaded, ElementsAre("img_maxCard_default"));
    HttpCall download(server);
    EXPECT_EQ(download.target, "/patches/android/base_5.patch5");
    download.Reply(package);
    EXPECT_THAT(Await(3), ElementsAre("img_maxCard_default", "Art", "patched"));

    SetUp();
    EXPECT_EQ(Check(), Status::UptoDate);
    EXPECT_EQ(LoadNote(), "patched");
    EXPECT_TRUE(Logged("Load registry_android.patch5 from cache...") && server.StaysQuiet());

    // A loaded package outlasts the cache and a new registry, but not its release or a new version of itself.
    engine::PackageCache::Clear();
    System().ParseRegistry(Registry(5));
    EXPECT_EQ(LoadNote(), "patched");
    Settings().GC(true);
    EXPECT_EQ(LoadNote(package), "patched");
    ASSERT_EQ(Check(Zip({{"registry.txt", Registry(5)}})), Status::UptoDate);
    ++Settings().HttpVersion;
    ASSERT_EQ(Check(Zip({{"registry.txt", Registry(6)}})), Status::UptoDate);
    EXPECT_EQ(LoadNote(Zip({{"Assets/Resources/Note.txt", "newer"}})), "newer");
}

TEST_F(PatchPackagesTest, TheEditorTakesPackagesFromTheProjectFolderIfAtAll) {
    const support::TemporaryFolder project;
    engine::WriteFile(project.Path() / "Build/Registries/registry_android.patch5",
                      Zip({{"registry.json", Registry(1)}}));
    engine::WriteFile(project.Path() / "Build/Patches/android/base_1.patch5", package);
    environment.contentFolders.push_back(project.Path() / "content");
    environment.inEditor = true;
    SetUp();
    EXPECT_EQ(Check(), Status::UptoDate);
    EXPECT_EQ(LoadNote(), "built in");

    Settings().m_bEditorUsePatch = true;
    EXPECT_EQ(Check(), Status::UptoDate);
    EXPECT_EQ(LoadNote(), "patched");
}

TEST_F(PatchPackagesTest, ABrokenRegistryFailsTheCheckAndLeavesTheTables) {
    System().ParseRegistry(Registry(1));
    ASSERT_EQ(LoadNote(package), "patched");
    const std::string broken[] = {
        "no zip",
        Zip({{"other.txt", ""}}),
        Zip({{"registry.txt", R"({"packages": [["a", "1"]], "assets": []})"}}),
        Zip({{"registry.txt", R"({"packages": [["a", 1], ["a", 2]], "assets": []})"}}),
        Zip({{"registry.txt", R"({"packages": [], "assets": [["short"]]})"}}),
    };
    for (const std::string& served : broken) {
        EXPECT_EQ(Check(served), Status::Failure);
        EXPECT_TRUE(TakeError("Failed"));
        EXPECT_EQ(LoadNote(), "patched");
    }
}

TEST_F(PatchPackagesTest, ABrokenPackageFallsBackToTheAppAndIsFetchedAgain) {
    System().ParseRegistry(Registry(1));
    std::string altered = package;
    altered[altered.find("patched")] = 'x';
    for (const std::string& served : {altered, package.substr(0, package.size() / 2), {}}) {
        EXPECT_EQ(LoadNote(served), "built in");
        EXPECT_TRUE(TakeError("Error: downloading " + server.Url() + "patches/android/base_1.patch5 failed with \""));
    }
    // One that drips is ended by its deadline, as any reply is.
    engine::Shared<engine::NetworkLimits>().patience = std::chrono::seconds(1);
    ResourceSystem::Load("Note", Keep());
    support::HttpCall(server).connection->Drip(
        fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", package.size(), package), 2,
        std::chrono::milliseconds(250));
    EXPECT_EQ(Await(1).front(), "built in");
    EXPECT_TRUE(TakeError("Timeout"));
    EXPECT_EQ(LoadNote(package), "patched");

    ResourceSystem::Release();
    for (const auto& file : std::filesystem::recursive_directory_iterator(environment.dataFolder / "packages")) {
        if (file.is_regular_file()) std::filesystem::resize_file(file, 10);
    }
    EXPECT_EQ(LoadNote(package), "patched");
}

TEST_F(PatchPackagesTest, ABrokenPictureInAPackageIsRefusedAtOnceWithItsReason) {
    System().ParseRegistry(Registry(1));
    // A sound header, then a text chunk that claims a megabyte of a file of 44 bytes.
    const std::string picture(
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08\x08\x02\0\0\0\x4b\x6d\x29\xdc"
        "\0\x10\0\0tEXtabc",
        44);
    std::shared_ptr<engine::Asset> art;
    ResourceSystem::Load("Art", [&art](const std::shared_ptr<engine::Asset>& asset) { art = asset; });
    HttpCall(server).Reply(Zip({{"Assets/Resources/Art.png", picture}}));
    WaitForPeer("the picture", [&] { return art && art->Name() == "Art"; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT([&] { dynamic_cast<const engine::Texture&>(*art).Check(); },
                testing::ThrowsMessage<engine::ContentError>(
                    testing::HasSubstr("Art.png: chunk tEXt at byte 33 runs past the end of the file")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(PatchPackagesTest, TheAppsOwnCopyServesWhenItIsCurrentOrTheRegistryHasNoUsableRow) {
    WriteContent("registry.json", Registry(5));
    System().ParseRegistry(Registry(5));
    EXPECT_EQ(LoadNote(), "built in");
    System().ParseRegistry(Registry(6, "../outside"));
    EXPECT_TRUE(TakeError("package not found!"));
    EXPECT_EQ(LoadNote(), "built in");

    System().ParseRegistry(Registry(6));
    ResourceSystem::Load("Note", engine::kAssetKind<engine::Texture>, Keep());
    EXPECT_THAT(Await(1), ElementsAre("none"));
    EXPECT_TRUE(TakeError("Asset Note type of png type doesn't exist in registry!"));
    EXPECT_EQ(LoadNote(package), "patched");
}

TEST_F(PatchPackagesTest, OnlyTheNewestLoadOfASourceDelivers) {
    System().ParseRegistry(R"({"packages": [["slow", 1], ["quick", 1]],
        "assets": [["Assets/Resources/Note", "json", "slow"], ["Assets/Resources/Other", "json", "quick"]]})");
    const ResourceSystem::OnResourceLoad source = Keep();
    ResourceSystem::Load("Note", source);
    HttpCall slow(server);
    ResourceSystem::Load("Other", source);
    HttpCall(server).Reply(package);
    EXPECT_THAT(Await(1), ElementsAre("other"));

    // The first load ends before this one, and must not pass for it.
    ResourceSystem::Release();
    engine::PackageCache::Clear();
    ResourceSystem::Load("Other", source);
    HttpCall quick(server);
    slow.Reply(package);
    EXPECT_EQ(LoadNote(), "patched");
    quick.Reply(package);
    EXPECT_THAT(Await(1), ElementsAre("other"));
}

TEST_F(PatchPackagesTest, TextsThatArriveAfterAnotherChangeOfLanguageAreDropped) {
    WriteContent("Localization/en/language_en.json", R"({"hello": "Hello"})");
    LanguageSystem::Instance()->Init();
    System().ParseRegistry(R"({"packages": [["jp", 1]],
        "assets": [["Assets/Resources/Localization/jp/language_jp", "json", "jp"]]})");
    const auto switchTo = [](const char* code) {
        Settings().SetLang(code);
        LanguageSystem::Instance()->ReInit();
    };
    const auto awaitPackage = [this] {
        ResourceSystem::Load("Localization/jp/language_jp", Keep());
        Await(1);
    };

    switchTo("jp");
    switchTo("en");
    HttpCall(server).Reply(Zip({{"Assets/Resources/Localization/jp/language_jp.json", R"({"hello": "やあ"})"}}));
    awaitPackage();
    EXPECT_EQ(UIString("hello"), "Hello");
    switchTo("jp");
    awaitPackage();
    EXPECT_EQ(UIString("hello"), "やあ");
}

TEST_F(PatchPackagesTest, AnUpFrontDownloadCountsItsPackagesAndKeepsAFailure) {
    System().ParseRegistry(R"({"packages": [["a", 1], ["b", 1]], "assets": []})");
    for (const auto& [served, progress] : {std::pair<std::string, float>{"broken", 0.5f}, {package, 1.0f}}) {
        System().Run(System().Refresh(std::make_shared<PackageEntry>(PackageEntry{"a", 1})));
        HttpCall(server).Reply(served);
        WaitForPeer("the package", [progress = progress] { return System().Progress() == progress; });
    }
    EXPECT_EQ(System().status(), Status::Failure);
    EXPECT_TRUE(TakeError("Error: downloading a_1.patch5"));
}

}  // namespace
}  // namespace torvi
