#include "engine/core/log.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "support/driver.h"

namespace engine {
namespace {

TEST(LogFile, KeepsEveryLineAndShowsOnlyWhatMatters) {
    const support::TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "data/torvi.log";
    const support::ErrorStreamCapture terminal;
    {
        const LogFile log(path, LogLevel::Warning);
        LogInfo("a table of {} rows", 300);
        LogWarning("slow");
        LogError("broken");
    }
    LogInfo("after");
    EXPECT_EQ(ReadFile(path), "a table of 300 rows\nwarning: slow\nerror: broken\n");
    EXPECT_EQ(terminal.Text(), "warning: slow\nerror: broken\nafter\n");

    {
        const LogFile log(path, LogLevel::Info);
        LogInfo("second run");
    }
    EXPECT_EQ(ReadFile(path), "second run\n");
    EXPECT_EQ(ReadFile(folder.Path() / "data/torvi.previous.log"),
              "a table of 300 rows\nwarning: slow\nerror: broken\n");
    EXPECT_THAT(terminal.Text(), testing::EndsWith("after\nsecond run\n"));
}

TEST(LogFile, WithoutItsFileStillShowsWhatMatters) {
    const support::TemporaryFolder folder;
    WriteFile(folder.Path() / "taken", "a file, not a folder");
    const support::ErrorStreamCapture terminal;
    {
        const LogFile log(folder.Path() / "taken/torvi.log", LogLevel::Warning);
        LogInfo("lost");
        LogError("broken");
    }
    EXPECT_THAT(terminal.Text(), testing::MatchesRegex("warning: the log cannot be kept in .*taken/torvi.log, .*\n"
                                                       "error: broken\n"));
}

}  // namespace
}  // namespace engine
