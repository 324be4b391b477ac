/*
 * Exercises what the engine takes from the system: the preferences store, dates, URL escaping and
 * sound. The store gets most of the work, being restarted, killed in mid-write, damaged, blocked
 * by things that are not files, denied by permissions and given overlong paths, and it must keep
 * what it can and report the rest. Changes are held in memory until a frame's step or an explicit
 * save writes them, and a restart makes the next read come from the file. Tests that move the data
 * folder, the user or the time zone put them back themselves.
 */
#include <climits>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/url.h"
#include "engine/platform/environment.h"
#include "engine/platform/preferences.h"
#include "support/driver.h"

namespace engine {
namespace {

class Platform : public support::Driver {
protected:
    // Worked out anew at each call, so it follows a test that changes the data folder.
    std::filesystem::path StoreFile() const { return environment.dataFolder / "preferences.sqlite"; }
};

TEST_F(Platform, PreferencesKeepTheirTypesAcrossARestart) {
    const std::string device = DeviceId();
    Prefs().SetInt("int", -5);
    Prefs().SetFloat("float", 1);
    Prefs().SetString("text", "7");
    Prefs().SetString("gone", "x");
    // The step writes "gone" to the file first, so the deletion has to remove a stored value and
    // not just a pending one.
    Step();
    Prefs().Delete("gone");
    Restart();
    EXPECT_EQ(Prefs().GetInt("int"), -5);
    EXPECT_EQ(Prefs().GetFloat("float"), 1);
    EXPECT_EQ(Prefs().GetString("text"), "7");
    // Text that looks like a number is still text, so an integer read falls back to its default.
    EXPECT_EQ(Prefs().GetInt("text", 3), 3);
    EXPECT_FALSE(Prefs().Has("gone"));
    EXPECT_EQ(DeviceId(), device);
}

TEST_F(Platform, AKilledProcessLeavesAllOfAFramesPreferencesOrNone) {
    // The letter depends on the number, 1 giving 'b' and 2 giving 'c', so a number and a filler
    // from neighbouring frames do not match. The length gives the kill time to land inside a
    // write.
    const auto filler = [](int number) { return std::string(50'000, static_cast<char>('a' + number % 26)); };
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        // Only the child runs this loop, and it has no way out but the kill: in the parent
        // `writer` is not 0, so the body is skipped.
        for (int number = 1; writer == 0; ++number) {
            Prefs().SetInt("number", number);
            Prefs().SetString("filler", filler(number));
            Step();
            // Closing the child's end is the signal that a first frame has been saved; later
            // rounds of the loop must not close the number again.
            if (number == 1) close(ready[1]);
        }
        // The parent has to drop its own copy of the write end, or the read below would never see
        // the end of the pipe.
        close(ready[1]);
        char nothing;
        ASSERT_EQ(read(ready[0], &nothing, 1), 0);
        close(ready[0]);
        // The delay grows from 0 to 7.7 milliseconds over the rounds, so that the kill falls at
        // different points of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        ASSERT_GT(Prefs().GetInt("number"), 0);
        // Compared outside the macro, so that a failure does not print two texts of 50,000
        // letters.
        ASSERT_TRUE(Prefs().GetString("filler") == filler(Prefs().GetInt("number")));
        Restart();
    }
}

TEST_F(Platform, AnUnreadableStoreIsSetAside) {
    const std::string rubbish(4000, '?');
    for (const char* suffix : {".unreadable-1", ".unreadable-2"}) {
        // The restart comes before the rubbish is written, so that a new store meets it. The
        // second time round the first name is taken, and the number goes up instead of the earlier
        // file being replaced.
        Restart();
        WriteFile(StoreFile(), rubbish);
        Prefs().SetInt("fresh", 1);
        EXPECT_TRUE(Prefs().Save());
        EXPECT_TRUE(TakeError("cannot read"));
        EXPECT_EQ(ReadFile(StoreFile() += suffix), rubbish);
    }
}

/// What a store makes of a file: what it reads, whether it finds damage or cannot write, and what the next store
/// reads of a value that it then saves.
struct Reading {
    std::string text;
    bool damaged = false;
    std::optional<StoreProblem> problem;
    bool saved = false;
    std::string textSaved, moreSaved;
    /// The file's bytes are as they were once it is closed.
    bool leftAsItWas = false;

    // Compares all the fields, so one check covers a whole reading and a new field is covered as
    // well.
    bool operator==(const Reading&) const = default;
    // GoogleTest finds this by the argument's type and uses it to show a mismatch; -1 stands for
    // no problem.
    friend void PrintTo(const Reading& reading, std::ostream* out) {
        *out << fmt::format("text '{}', damaged {}, problem {}, saved {}, then '{}' and '{}', left as it was {}",
                            reading.text, reading.damaged, reading.problem ? static_cast<int>(*reading.problem) : -1,
                            reading.saved, reading.textSaved, reading.moreSaved, reading.leftAsItWas);
    }
};

// The order matters: the text and the damage report are taken before anything is changed, and the
// problem only after the save, so that a failure to write shows in it.
Reading Read(Preferences& store) {
    Reading reading;
    reading.text = store.GetString("text");
    reading.damaged = store.TakeDamageReport();
    store.SetString("more", "1");
    reading.saved = store.Save();
    reading.problem = store.Problem();
    return reading;
}

// Fills in what a second store finds, and leaves the fields that `Read` set alone.
void ReadBack(const Preferences& store, Reading& reading) {
    reading.textSaved = store.GetString("text");
    reading.moreSaved = store.GetString("more");
}

TEST_F(Platform, ACopyInMemoryIsReadAsItsFileIs) {
    Prefs().SetString("text", "kept");
    ASSERT_TRUE(Prefs().Save());
    Restart();
    // As the game leaves it: its header expects a log beside it.
    const std::string file = ReadFile(StoreFile()).value();
    // Both replacements are as long as what they replace, so the offsets inside the image still
    // hold. The check catches a pattern that is not there, which would quietly repeat the
    // untouched case.
    const auto edited = [&file](std::string_view from, std::string_view to) {
        std::string image = ReplaceAll(file, from, to);
        EXPECT_NE(image, file) << from;
        return image;
    };
    std::string later = file;
    // This is the header's write version. The read version in the byte after it is left alone, so
    // the text can still be read.
    later[18] = 3;  // written by a later SQLite, which this one may only read
    struct Case {
        const char* what;
        std::string image;
        const char* text;
        bool damaged;
        bool saved;
    };
    for (const auto& [what, image, text, damaged, saved] : {
             Case{"as the game left it", file, "kept", false, true},
             Case{"cut short", file.substr(0, file.size() - 1), "", true, true},
             Case{"cut short in its header", file.substr(0, 50), "", true, true},
             Case{"not a store", std::string(4000, '?'), "", true, true},
             Case{"empty", "", "", false, true},
             Case{"from a later version", later, "kept", false, false},
             Case{"with its table named in capitals", edited("tablepreferences", "tablePREFERENCES"), "kept", false,
                  true},
             // The stored row now reads the other way round.
             Case{"with its columns in another order",
                  edited("key TEXT PRIMARY KEY, value", "value, key TEXT PRIMARY KEY"), "", false, true},
         }) {
        SCOPED_TRACE(what);
        // Worked out from the case alone: a store that cannot save reports NotWritable, loses the
        // new value and leaves its bytes untouched, while a damaged one starts empty and saves.
        const Reading expected{.text = text,
                               .damaged = damaged,
                               .problem = saved ? std::nullopt : std::optional(StoreProblem::NotWritable),
                               .saved = saved,
                               .textSaved = text,
                               .moreSaved = saved ? "1" : "",
                               .leftAsItWas = !saved};

        Environment& shared = Shared<Environment>();
        const std::filesystem::path usual = shared.dataFolder;
        // The case gets a folder of its own, so the store in the usual one stays as it was, which
        // the last check of the test confirms.
        shared.dataFolder = usual / "alone";
        const std::filesystem::path alone = shared.dataFolder / "preferences.sqlite";
        std::filesystem::remove_all(shared.dataFolder);
        WriteFile(alone, image);
        Reading fromFile;
        {
            // The scope closes this store before a second one opens the same file and before the
            // bytes are compared.
            Preferences store;
            fromFile = Read(store);
        }
        ReadBack(Preferences(), fromFile);
        fromFile.leftAsItWas = ReadFile(alone) == image;
        shared.dataFolder = usual;

        Reading fromCopy;
        std::string copied;
        {
            // The same steps on an image in memory. Its bytes are taken while the store is still
            // open, and a second store is then made from them.
            Preferences store(image);
            fromCopy = Read(store);
            copied = store.Image();
        }
        ReadBack(Preferences(copied), fromCopy);
        fromCopy.leftAsItWas = copied == image;

        EXPECT_EQ(fromFile, expected);
        EXPECT_EQ(fromCopy, expected);
        // Only the damaged cases may log an error; a file from a later version is refused for
        // writing without one.
        EXPECT_EQ(TakeError("cannot read"), damaged);
    }
    EXPECT_EQ(ReadFile(StoreFile()), file);
}

TEST_F(Platform, AFailedWriteIsReportedOnceAndMadeUpForByTheNextSave) {
    // With a plain file under the folder's name, neither the folder nor the store in it can be
    // made.
    WriteFile(environment.dataFolder, "a file where the folder should be");
    Prefs().SetInt("first", 1);
    Step();
    EXPECT_TRUE(Logged("cannot write"));
    EXPECT_EQ(Prefs().Problem(), StoreProblem::NotWritable);
    // Taking the report clears it, but not the problem, which lasts until a save succeeds.
    EXPECT_EQ(Prefs().TakeProblemReport(), StoreProblem::NotWritable);
    // Failing again, it is not told again.
    Prefs().SetInt("first", 1);
    ForgetLog();
    Step();
    EXPECT_FALSE(Prefs().TakeProblemReport());
    // A new change that is lost as well is told in its turn, and the log, which has the reason, is not told again.
    Prefs().SetInt("third", 3);
    Step();
    EXPECT_EQ(Prefs().TakeProblemReport(), StoreProblem::NotWritable);
    EXPECT_FALSE(Logged("cannot write"));

    std::filesystem::remove(environment.dataFolder);
    // A save of what memory already holds is a save all the same.
    Prefs().SetInt("first", 1);
    Step();
    EXPECT_FALSE(Prefs().Problem());
    Prefs().SetInt("second", 2);
    Restart();
    // 1 + 2: the change made during the failure and the one made after it both reached the file.
    EXPECT_EQ(Prefs().GetInt("first") + Prefs().GetInt("second"), 3);
}

TEST_F(Platform, WhatIsNotAFileInTheStoresPlaceIsSetAsideAndNeverFollowed) {
    Prefs().SetString("text", "kept");
    ASSERT_TRUE(Prefs().Save());
    Restart();
    const std::filesystem::path outside = environment.dataFolder.parent_path() / "outside";
    WriteFile(outside, "not the store's");
    const std::string sound = ReadFile(StoreFile()).value();
    enum class Planted { Fifo, Link, Folder };  // in the order of `kKept`
    // An empty suffix puts the thing in the place of the store itself, and the others put it
    // beside a sound store.
    struct Case {
        const char* suffix;
        Planted planted;
    };
    for (const auto& [suffix, planted] : {Case{"", Planted::Fifo}, Case{"", Planted::Link}, Case{"-wal", Planted::Fifo},
                                          Case{"-shm", Planted::Link}, Case{"-journal", Planted::Folder}}) {
        SCOPED_TRACE(fmt::format("preferences.sqlite{} planted as {}", suffix, static_cast<int>(planted)));
        Environment& shared = Shared<Environment>();
        const std::filesystem::path usual = shared.dataFolder;
        shared.dataFolder = usual / "planted";
        std::filesystem::remove_all(shared.dataFolder);
        const std::filesystem::path store = shared.dataFolder / "preferences.sqlite";
        WriteFile(store, sound);
        // The path is copied first because += changes it in place.
        const std::filesystem::path thing = std::filesystem::path(store) += suffix;
        // For the empty suffix this takes away the sound file just written, whose place the
        // planted thing needs.
        std::filesystem::remove(thing);
        switch (planted) {
            case Planted::Fifo: ASSERT_EQ(mkfifo(thing.c_str(), 0600), 0); break;
            case Planted::Link: std::filesystem::create_symlink(outside, thing); break;
            case Planted::Folder: std::filesystem::create_directory(thing); break;
        }
        {
            // Inside this block `planted` is the store and hides the loop's value of that name,
            // which the lookup in `kKept` uses again once the block has ended.
            Preferences planted;
            EXPECT_TRUE(planted.TakeDamageReport());
            // Beside a sound file, only what was in the way is lost.
            EXPECT_EQ(planted.GetString("text"), *suffix ? "kept" : "");
            planted.SetString("more", "1");
            EXPECT_TRUE(planted.Save());
        }
        // A store opened afterwards finds the value, so the save went to a real file.
        EXPECT_EQ(Preferences().GetString("more"), "1");
        // Kept as it was, a link as a link.
        constexpr std::filesystem::file_type kKept[] = {std::filesystem::file_type::fifo,
                                                        std::filesystem::file_type::symlink,
                                                        std::filesystem::file_type::directory};
        EXPECT_EQ(std::filesystem::symlink_status(std::filesystem::path(thing) += ".unreadable-1").type(),
                  kKept[static_cast<int>(planted)]);
        EXPECT_TRUE(TakeError("cannot read"));
        shared.dataFolder = usual;
    }
    // Neither of the links was written through.
    EXPECT_EQ(ReadFile(outside), "not the store's");
}

TEST_F(Platform, AFifoPlantedInPlayIsRefusedWithoutBeingWaitedOn) {
    // A FIFO that may only be read is one that SQLite would open for reading, and wait on; root may write it.
    constexpr uid_t kPlainUser = 65534;
    const bool root = geteuid() == 0;
    // A log beside a store that is not there yet is deleted, whatever it is, so it is not planted here.
    for (const char* suffix : {"", "-shm"}) {
        SCOPED_TRACE(suffix);
        std::filesystem::remove_all(environment.dataFolder);
        // With no store found, the first save opens it.
        Restart();
        ASSERT_FALSE(Prefs().Has("text"));
        std::filesystem::create_directories(environment.dataFolder);
        const std::filesystem::path planted = StoreFile() += suffix;
        // Readable by all and writable by none, which holds back a plain user but not root.
        ASSERT_EQ(mkfifo(planted.c_str(), 0444), 0);
        if (root) {
            const std::filesystem::path folder = StoreFile().parent_path();
            // The plain user must be able to pass through the parent folder and own the data
            // folder. Otherwise the save would fail for lack of permission and the FIFO would
            // never be met.
            std::filesystem::permissions(folder.parent_path(),
                                         std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add);
            ASSERT_EQ(chown(folder.c_str(), kPlainUser, kPlainUser), 0);
            ASSERT_EQ(seteuid(kPlainUser), 0);
        }
        Prefs().SetString("text", "kept");
        const bool saved = Prefs().Save();
        if (root) {
            // Only the effective user was changed, so root can be taken back. This comes before
            // the checks, which then run, like the clean-up, as root.
            ASSERT_EQ(seteuid(0), 0);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(Prefs().Problem(), StoreProblem::NotWritable);
        EXPECT_TRUE(Logged(fmt::format("{} is in the way: it is not a file", planted.string())));
        // Once the way is clear the same store saves without a restart.
        std::filesystem::remove(planted);
        Prefs().SetString("text", "kept");
        EXPECT_TRUE(Prefs().Save());
        Restart();
        EXPECT_EQ(Prefs().GetString("text"), "kept");
    }
}

TEST_F(Platform, AStoreThatCouldNotBeReadIsReadByALaterSaveAndKeepsWhatItHolds) {
    if (geteuid() != 0) GTEST_SKIP() << "reading as another user needs root";
    Prefs().SetString("PlayerInfo", "far on");
    ASSERT_TRUE(Prefs().Save());
    Restart();
    const std::filesystem::path store = StoreFile();
    // Root reads a file whatever its permissions say, so the store below is opened as a plain
    // user.
    std::filesystem::permissions(store, std::filesystem::perms::none);
    constexpr uid_t kPlainUser = 65534;
    ASSERT_EQ(seteuid(kPlainUser), 0);
    // Built in place, so that the file is first tried while the effective user is the plain one.
    // Being optional, it can be closed before the restart further down.
    std::optional<Preferences> late(std::in_place);
    ASSERT_EQ(seteuid(0), 0);
    EXPECT_EQ(late->TakeProblemReport(), StoreProblem::NotReadable);
    EXPECT_EQ(late->GetString("PlayerInfo"), "");
    // This run starts afresh, as the player is told, and no later box says that the file cannot be read once it is.
    late->SetString("PlayerInfo", "just begun");
    late->SetString("Fresh", "1");
    std::filesystem::permissions(store, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The file can be read by now, so this save reads it. What it holds wins over what this run
    // set: "just begun" gives way to "far on", and the save returns false.
    EXPECT_FALSE(late->Save());
    EXPECT_FALSE(late->TakeProblemReport());
    EXPECT_EQ(late->GetString("PlayerInfo"), "far on");
    late->SetString("PlayerInfo", "just begun");
    EXPECT_FALSE(late->Save());
    EXPECT_FALSE(late->TakeProblemReport());
    // Closed first, so that the restarted store reads what is really in the file: PlayerInfo keeps
    // the file's value, and Fresh, which the file did not have, was added.
    late.reset();
    Restart();
    EXPECT_EQ(Prefs().GetString("PlayerInfo"), "far on");
    EXPECT_EQ(Prefs().GetString("Fresh"), "1");
}

TEST_F(Platform, AFolderWhosePathIsPastSqlitesLimitKeepsItsStore) {
    // Six names of 100 letters and their separators add 606 bytes, which is past SQLite's limit
    // but well within the system's.
    for (const char name : {'a', 'b', 'c', 'd', 'e', 'f'}) environment.dataFolder /= std::string(100, name);
    Restart();
    Prefs().SetString("text", "kept");
    EXPECT_TRUE(Prefs().Save());
    Restart();
    EXPECT_EQ(Prefs().GetString("text"), "kept");
    EXPECT_FALSE(Prefs().Problem());
    EXPECT_TRUE(std::filesystem::is_regular_file(StoreFile()));

    // Past the system's limit the store is never opened, and each save that tries again adds nothing to the log.
    for (int step = 0; step < PATH_MAX / 100; ++step) environment.dataFolder /= std::string(100, 'g');
    Restart();
    EXPECT_EQ(Prefs().TakeProblemReport(), StoreProblem::PathTooLong);
    EXPECT_TRUE(Logged("bytes long, and the system opens none longer"));
    ForgetLog();
    for (const char* value : {"1", "2", "3"}) {
        Prefs().SetString("text", value);
        EXPECT_FALSE(Prefs().Save());
    }
    // Three lost changes make one report, since it is taken only once after them.
    EXPECT_EQ(Prefs().TakeProblemReport(), StoreProblem::PathTooLong);
    EXPECT_FALSE(Logged("preferences.sqlite"));
}

TEST_F(Platform, DatesFollowTheZonesOffsetAtTheirOwnInstant) {
    EXPECT_EQ(DateTime::Now().Format(), "2024/3/10 12:00:00");
    Step(3, 0.125);
    // Three steps of 0.125 make 0.375 seconds, shown as 3750. Quotes and the backslash keep
    // letters from being read as fields.
    EXPECT_EQ(DateTime::Now().Format("yy-MM-dd 'at' hh\\h ss:ffff"), "24-03-10 at 12h 00:3750");
    EXPECT_EQ(DateTime::TryParse("2024-02-29 7:05"), DateTime(2024, 2, 29, 7, 5));
    EXPECT_FALSE(DateTime::TryParse("2023/2/29"));
    // Past the range of dates it throws and does not wrap round.
    EXPECT_THROW(DateTime().AddSeconds(INT64_MAX), Error);

    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // A set offset would stand in for the zone, so it is cleared to let TZ decide.
    Shared<Environment>().utcOffset.reset();
    EXPECT_EQ(DateTime(2024, 1, 1).ToLocal().Hour(), 1);
    EXPECT_EQ(DateTime(2024, 7, 1).ToLocal().Hour(), 2);
    // On the day summer time begins, but half an hour before the change at 2:00, so the offset is
    // still one hour.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30).ToUtc(), DateTime(2024, 3, 31, 0, 30));
    unsetenv("TZ");
}

TEST_F(Platform, UrlEscapingRoundTrips) {
    EXPECT_EQ(UrlEscape("a b+/=灯"), "a+b%2b%2f%3d%e7%81%af");
    // Hex digits are read in either case, and an escape that is cut short stays as it stands.
    EXPECT_EQ(UrlUnescape("a+b%2B%e7%81%af%4"), "a b+灯%4");
}

TEST_F(Platform, WithoutASoundCardTheGameSaysSoInOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // The driver exists but the card does not, so it is the opening of the device that fails.
    setenv("AUDIODEV", "torvi-no-such-card", 1);
    std::vector<std::string> shown;
    const support::ErrorStreamCapture terminal;
    {
        const LogCapture capture([&shown](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) shown.emplace_back(text);
        });
        Shared<Audio>().OpenDevice();
    }
    // ALSA prints its own complaints to the error stream, and none of them may get through.
    EXPECT_EQ(terminal.Text(), "");
    EXPECT_THAT(shown, testing::ElementsAre(testing::HasSubstr("plays silently")));
}

TEST_F(Platform, SoundsRunTheirCourseWithAndWithoutADevice) {
    // Half a second of 8-bit mono at 8000 Hz.
    constexpr char kHeader[] =
        "RIFF\xC4\x0F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data\xA0\x0F\0\0";
    // The length is given because the header has zero bytes in it, and the 1 leaves out the
    // literal's closing zero. In unsigned 8-bit sound 0x80 is silence.
    WriteContent("Hum.wav", std::string(kHeader, sizeof kHeader - 1) + std::string(4000, '\x80'));
    // The second name is no driver at all, so the voices must end on time with no device to play
    // them.
    for (const char* driver : {"dummy", "none such"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        Restart();
        Shared<Audio>().OpenDevice();
        const Ref<Object> music = SpawnJson(R"({"AudioSource": {"clip": "Hum", "loop": true, "playOnEnable": true}})");
        PlaySound(Load<AudioClip>("Hum"));
        Step();
        EXPECT_EQ(Shared<Audio>().Voices().size(), 2u);
        StepSeconds(2);
        // The single sound ends after half a second, while the looping one keeps its voice until
        // its object is destroyed.
        EXPECT_EQ(Shared<Audio>().Voices().size(), 1u);
        music->DestroyNow();
        Step();
        EXPECT_TRUE(Shared<Audio>().Voices().empty());
    }
    EXPECT_TRUE(Logged("no sound"));
    // Its data chunk claims four gigabytes.
    std::string boast(kHeader, sizeof kHeader - 5);
    boast.append("\x88\xff\xff\xff").append(20, '\x80');
    // A broken sound is left out, with one line that gives its reason: in its place is a clip that plays nothing.
    const std::tuple<const char*, std::string, const char*> broken[] = {
        {"Noise", "not a sound", "Noise.wav: "}, {"Boast", boast, "Boast.wav: its chunk \"data\" claims"}};
    for (const auto& [name, bytes, reason] : broken) {
        WriteContent(std::string(name) + ".wav", bytes);
        PlaySound(Load<AudioClip>(name));
        EXPECT_TRUE(TakeError(reason)) << name;
    }
    Step();
    // The clips that stand in for broken sounds take up no voice.
    EXPECT_TRUE(Shared<Audio>().Voices().empty());
}

}  // namespace
}  // namespace engine
