#include "engine/core/files.h"

#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/driver.h"

namespace engine {
namespace {

/// Every kind of thing that can stand where a file is expected, with what a read of it gives.
TEST(ReadFile, TakesOnlyARegularFileWithinItsLimits) {
    const support::TemporaryFolder folder;
    const std::filesystem::path root = folder.Path();
    std::ofstream(root / "plain") << "twelve bytes";
    std::filesystem::create_directory(root / "folder");
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(root / "plain", root / "link");
    std::filesystem::create_symlink("/dev/zero", root / "zeros");
    std::filesystem::create_symlink(root / "nothing", root / "dangling");
    // A socket cannot be opened at all, and is no more a file than a FIFO is.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    (root / "socket").string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        const char* name;
        ReadLimits limits;
        std::optional<std::string> bytes;
        std::error_code error;
    };
    const ReadLimits own{.followLinks = false};
    for (const auto& [name, limits, bytes, error] : {
             Case{"plain", {}, "twelve bytes", {}},
             Case{"plain", {.most = 12}, "twelve bytes", {}},
             Case{"plain", {.most = 11}, std::nullopt, FileError::kTooLarge},
             Case{"missing", {}, std::nullopt, std::make_error_code(std::errc::no_such_file_or_directory)},
             Case{"folder", {}, std::nullopt, std::make_error_code(std::errc::is_a_directory)},
             // Opened at once, though nothing writes to it, and refused.
             Case{"fifo", {}, std::nullopt, FileError::kNotRegular},
             Case{"link", {}, "twelve bytes", {}},
             Case{"link", own, std::nullopt, FileError::kLink},
             Case{"zeros", {}, std::nullopt, FileError::kNotRegular},
             Case{"dangling", own, std::nullopt, FileError::kLink},
             Case{"socket", own, std::nullopt, FileError::kNotRegular},
         }) {
        std::error_code found;
        EXPECT_EQ(ReadFile(root / name, found, limits), bytes) << name;
        EXPECT_EQ(found, error) << name << ": " << found.message();
    }
    EXPECT_EQ(DescribeFileError(FileError::kNotRegular), "it is not a regular file");
    EXPECT_EQ(DescribeFileError(std::make_error_code(std::errc::is_a_directory)), "it is a folder");
    close(socket);
}

/// A file of the system that gives no size, as its own files do, is read to its end, but no further than the limit.
TEST(ReadFile, ReadsAFileWithoutASizeUpToTheLimit) {
    EXPECT_THAT(ReadFile("/proc/self/status").value_or(""), testing::HasSubstr("Name:"));
    std::error_code error;
    EXPECT_EQ(ReadFile("/proc/self/status", error, {.most = 8}), std::nullopt);
    EXPECT_EQ(error, FileError::kTooLarge);
}

/// A link in the file's place is replaced, and whatever was planted where a draft is made, a link, a FIFO or a folder,
/// is never written through and does not stop the write.
TEST(WriteFile, NeverWritesThroughALinkNorStopsAtADraftsName) {
    const support::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "id", outside = folder.Path() / "outside";
    std::ofstream(outside) << "outside";
    std::filesystem::create_symlink(outside, file);
    constexpr int kDrafts = 9;
    for (int number = 1; number <= kDrafts; ++number) {
        const std::filesystem::path draft = std::filesystem::path(file) += fmt::format(".{}-{}.new", getpid(), number);
        switch (number % 3) {
            case 0: std::filesystem::create_symlink(outside, draft); break;
            case 1: ASSERT_EQ(mkfifo(draft.c_str(), 0600), 0); break;
            default: std::filesystem::create_directories(draft / "inside");
        }
    }
    for (int round = 0; round < kDrafts; ++round) WriteFile(file, fmt::format("ours {}", round));
    EXPECT_EQ(ReadFile(outside), "outside");
    EXPECT_EQ(ReadFile(file, {.followLinks = false}), fmt::format("ours {}", kDrafts - 1));
}

/// What was set aside before, whatever it is, a link that leads nowhere included, is never written over.
TEST(SetAside, KeepsWhatWasSetAsideBefore) {
    namespace fs = std::filesystem;
    const support::TemporaryFolder folder;
    const fs::path file = folder.Path() / "key", first = folder.Path() / "key.unreadable-1";
    struct Case {
        const char* before;
        std::function<void()> plantBefore;
        fs::file_type kept;
    };
    for (const auto& [before, plantBefore, kept] : {
             Case{"a link that leads nowhere", [&] { fs::create_symlink(folder.Path() / "nothing", first); },
                  fs::file_type::symlink},
             Case{"an empty folder", [&] { fs::create_directory(first); }, fs::file_type::directory},
             Case{"a file", [&] { WriteFile(first, "first"); }, fs::file_type::regular},
         }) {
        for (const bool folderNow : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, then a {}", before, folderNow ? "folder" : "file"));
            for (const fs::path& path : {file, first, fs::path(file) += ".unreadable-2"}) fs::remove_all(path);
            plantBefore();
            if (folderNow)
                fs::create_directory(file);
            else
                WriteFile(file, "now");
            EXPECT_EQ(SetAside(file), fs::path(file) += ".unreadable-2");
            EXPECT_EQ(fs::symlink_status(first).type(), kept);
            EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        }
    }
}

}  // namespace
}  // namespace engine
