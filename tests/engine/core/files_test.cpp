#include "engine/core/files.h"

#include <fstream>

#include <gmock/gmock.h>
#include <sys/stat.h>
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
         }) {
        std::error_code found;
        EXPECT_EQ(ReadFile(root / name, found, limits), bytes) << name;
        EXPECT_EQ(found, error) << name << ": " << found.message();
    }
    EXPECT_EQ(DescribeFileError(FileError::kNotRegular), "it is not a regular file");
    EXPECT_EQ(DescribeFileError(std::make_error_code(std::errc::is_a_directory)), "it is a folder");
}

/// A file of the system that gives no size, as its own files do, is read to its end, but no further than the limit.
TEST(ReadFile, ReadsAFileWithoutASizeUpToTheLimit) {
    EXPECT_THAT(ReadFile("/proc/self/status").value_or(""), testing::HasSubstr("Name:"));
    std::error_code error;
    EXPECT_EQ(ReadFile("/proc/self/status", error, {.most = 8}), std::nullopt);
    EXPECT_EQ(error, FileError::kTooLarge);
}

/// A link in the file's place is replaced, and one planted where a draft is made is never written through.
TEST(WriteFile, NeverWritesThroughALink) {
    const support::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "id", outside = folder.Path() / "outside";
    std::ofstream(outside) << "outside";
    std::filesystem::create_symlink(outside, file);
    constexpr int kDrafts = 8;
    for (int number = 1; number <= kDrafts; ++number) {
        std::filesystem::create_symlink(outside,
                                        std::filesystem::path(file) += fmt::format(".{}-{}.new", getpid(), number));
    }
    for (int round = 0; round < kDrafts; ++round) WriteFile(file, "ours");
    EXPECT_EQ(ReadFile(outside), "outside");
    EXPECT_EQ(ReadFile(file, {.followLinks = false}), "ours");
}

}  // namespace
}  // namespace engine
