/*
 * Checks the log file against real files in a temporary folder and a captured error stream. A test
 * opens a LogFile in an inner scope and writes through the free log functions, and the end of the
 * scope closes the file before its text is compared with the terminal's. The level given to
 * LogFile holds lines back from the terminal alone, so the file also has the lines below it.
 * Opening a log turns the one already there over to the previous log, or sets aside what cannot be
 * turned over.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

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
    // With no LogFile alive the line still reaches the terminal, although it is only information,
    // and the file no longer grows.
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
    // The capture spans both runs, so only its end belongs to the second one.
    EXPECT_THAT(terminal.Text(), testing::EndsWith("after\nsecond run\n"));
}

TEST(LogFile, WithoutItsFileStillShowsWhatMatters) {
    const support::TemporaryFolder folder;
    // A plain file takes the name of the folder that the log needs, so that folder cannot be made.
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

/// Whatever stands where the log or the last run's log belongs is moved as it is, or set aside, and never written
/// through or waited on: the new log is always a file of its own.
TEST(LogFile, NeverWritesThroughWhatStandsInItsPlace) {
    namespace fs = std::filesystem;
    const support::TemporaryFolder folder;
    const fs::path data = folder.Path() / "data", log = data / "torvi.log", previous = data / "torvi.previous.log";
    const fs::path outside = folder.Path() / "outside";
    struct Case {
        const char* what;
        std::function<void()> plant;
        /// What the last run's log is then, and what was set aside.
        fs::file_type turnedOver;
        std::vector<std::string> setAside;
    };
    for (const auto& [what, plant, turnedOver, setAside] : {
             Case{"a link to a file outside, the previous log a folder that is not empty",
                  [&] {
                      fs::create_symlink(outside, log);
                      fs::create_directories(previous / "inside");
                  },
                  fs::file_type::symlink,
                  {"torvi.previous.log"}},
             Case{"a FIFO", [&] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, fs::file_type::fifo, {}},
             Case{"a folder, the previous log a file",
                  [&] {
                      // A folder cannot be renamed onto a file, so here the log's place is cleared
                      // by setting the folder aside, and the previous log stays the regular file
                      // it was.
                      fs::create_directories(log / "inside");
                      WriteFile(previous, "old");
                  },
                  fs::file_type::regular,
                  {"torvi.log"}},
         }) {
        SCOPED_TRACE(what);
        fs::remove_all(data);
        fs::create_directories(data);
        WriteFile(outside, "outside");
        plant();
        const support::ErrorStreamCapture terminal;
        {
            const LogFile file(log, LogLevel::Warning);
            LogWarning("this run");
        }
        EXPECT_EQ(ReadFile(outside), "outside");
        EXPECT_EQ(fs::symlink_status(previous).type(), turnedOver);
        // A link left in the log's place is not followed, and a failed read gives "none", which
        // the next check turns down.
        const std::string kept = ReadFile(log, {.followLinks = false}).value_or("none");
        EXPECT_THAT(kept, testing::EndsWith("warning: this run\n"));
        for (const std::string& name : setAside) {
            EXPECT_TRUE(fs::is_directory(data / (name + ".unreadable-1")));
            EXPECT_THAT(kept,
                        testing::HasSubstr(fmt::format("so it is kept as {}.unreadable-1", (data / name).string())));
        }
        // One line for the warning and one for each thing set aside: two lines where a folder was
        // in the way, one for the FIFO.
        EXPECT_EQ(std::ranges::count(kept, '\n'), std::ssize(setAside) + 1) << kept;
        EXPECT_EQ(terminal.Text(), kept);
    }
}

}  // namespace
}  // namespace engine
