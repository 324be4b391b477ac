/*
 * Checks the engine's small building blocks, each on its own and without a running game: JSON
 * values, the ordered map, number and text helpers, the log, relative paths and callbacks. Most
 * expectations sit at a limit, such as the largest integer, a cut through a multi-byte character
 * or a slot that has just been freed. The long inputs are there to show that messages stay short.
 */
#include <gmock/gmock.h>

#include "engine/core/callback.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/core/text.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(Json, KeepsOrderAndExactIntegers) {
    // The integer is 2^53 + 1, which a double can't hold, so it has to be kept as an integer.
    // Setting an existing member leaves it in its place, and 0.0 keeps its point.
    Json json = Json::Parse(R"({"z": 9007199254740993, "a": [true, null, 0.0], "m": "7"})");
    json.Set("z", json["z"].AsInt64() + 2);
    EXPECT_EQ(json.Dump(), R"({"z":9007199254740995,"a":[true,null,0.0],"m":"7"})");
    // A number indexes an object's members by position. ToInt converts the text "7", while AsInt
    // refuses text.
    EXPECT_EQ(json[2].ToInt(), 7);
    EXPECT_EQ(json["a"][2].ToInt(), 0);
    EXPECT_EQ(json["a"][0].Text(), "True");
}

TEST(Json, FindsMembersOfLargeObjectsAndTheirCopies) {
    Json json;
    for (int i = 0; i < 100; ++i) json.Set(std::to_string(i), i);
    Json copy = json;
    // Replacing a member keeps the size at 100 and leaves the original alone, where 3 + 99 is
    // still 102.
    copy.Set("3", -1);
    EXPECT_EQ(copy.Size(), 100u);
    EXPECT_EQ(copy[3].AsInt(), -1);
    EXPECT_EQ(json["3"].AsInt() + json["99"].AsInt(), 102);
}

TEST(Json, WritesAsciiAndNothingForAnUnsetValue) {
    // Characters outside ASCII are escaped, and one beyond 16 bits becomes a surrogate pair. The
    // slash stays as it is.
    EXPECT_EQ(Json("灯/\x7f\n\"😀").Dump(), R"("\u706F/\u007F\n\"\uD83D\uDE00")");
    EXPECT_EQ(Json().Dump(), "");
    EXPECT_EQ(Json::Array().Dump(), "[]");
    // The shortest text that gives the same float back, without the digits a double would show.
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
}

TEST(Json, RefusesWhatItCannotAnswer) {
    const Json json = Json::Parse(R"({"none": null, "big": 4294967296, "text": "1"})");
    EXPECT_THROW(json["none"].Text(), JsonError);
    // 4294967296 is 2^32, too large for 32 bits.
    EXPECT_THROW(json["big"].AsInt(), JsonError);
    EXPECT_THROW(json["text"].AsInt(), JsonError);
    EXPECT_THROW(json["absent"], JsonError);
    EXPECT_THROW(json[3], JsonError);
    EXPECT_THAT([] { Json::Parse("{\n  oops"); }, ThrowsMessage<JsonError>(HasSubstr("line 2")));
    // Nesting this deep has to be refused before it can exhaust the stack.
    EXPECT_FALSE(Json::TryParse(std::string(100000, '[')));
}

TEST(OrderedMap, ANewEntryTakesThePlaceFreedLast) {
    OrderedMap<int, char> map;
    for (const int key : {5, 1, 9, 3}) map.Add(key, 'x');
    // The keys fill places 0 to 3. Removing 1 and then 9 frees places 1 and 2; 20 takes place 2,
    // freed last, 21 takes place 1, and 22 goes to the end.
    map.Remove(1);
    map.Remove(9);
    for (const int key : {20, 21, 22}) map.Add(key, 'y');
    EXPECT_THAT(map.Keys(), ElementsAre(5, 21, 20, 3, 22));
    EXPECT_THROW(map.Add(5, 'z'), Error);
    EXPECT_THROW(map.At(1), Error);

    // Removing the current entry must not upset the loop.
    for (const auto& entry : map) map.Remove(entry.first);
    EXPECT_TRUE(map.IsEmpty());
}

TEST(Text, IntegersAllowBlanksAndASignOnly) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    // 2147483648 is one more than the largest 32-bit integer.
    for (const char* bad : {"", "1.0", "2147483648", "+-1", "1 2", "0x1"}) EXPECT_FALSE(TryParseInt(bad)) << bad;
    EXPECT_FALSE(TryParseFloat("nan"));
}

/// A message quotes a long value in part, never cutting a character in two, and says how long it was.
TEST(Text, AnExcerptKeepsAShortValueAndCutsALongOneBetweenCharacters) {
    const std::string fits(kMostQuoted, 'a');
    EXPECT_EQ(Excerpt(fits), fits);
    EXPECT_EQ(Excerpt(fits + "b"), fits + "… (301 bytes)");
    // Three bytes a character: the one that would be cut at 300 is left out whole.
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "灯";
    // After the x, 99 characters end at byte 298 and the next would end at 301, so 297 bytes of
    // the wide text are kept.
    EXPECT_EQ(Excerpt("x" + wide), "x" + wide.substr(0, 297) + "… (601 bytes)");
    EXPECT_THAT([&] { ParseInt(std::string(50 << 20, '7') + "x"); },
                ThrowsMessage<Error>(
                    fmt::format("\"{}… ({} bytes)\" is not a 32-bit integer", std::string(300, '7'), (50 << 20) + 1)));
}

TEST(Text, AnExcerptOfAPathKeepsItsStartAndTheFilesName) {
    const std::string folder = "/home/" + std::string(600, 'a') + "/torvi", path = folder + "/preferences.sqlite";
    EXPECT_EQ(ExcerptPath(path, path.size()), path);
    const std::string excerpt = ExcerptPath(path);
    // The first 100 bytes and the last 200 make up the same 300 as a plain excerpt.
    EXPECT_EQ(excerpt, path.substr(0, 100) + "…" + path.substr(path.size() - 200) + " (631 bytes)");
    // Neither cut splits a character.
    const std::string wide = "/" + std::string(98, 'x') + "灯" + std::string(300, 'y') + "灯" + std::string(198, 'z');
    // The first cut falls one byte into a character and the last 200 bytes begin inside another.
    // Both are left out whole, which keeps 99 and 198 bytes.
    EXPECT_EQ(ExcerptPath(wide), "/" + std::string(98, 'x') + "…" + std::string(198, 'z') + " (603 bytes)");
}

/// Whatever a caller quotes whole, such as a server's reply, the log keeps one line of a few KB and says how long it
/// was.
TEST(Log, CutsALineOverItsCeilingAndKeepsOneThatFits) {
    std::vector<std::string> lines;
    const LogCapture capture([&lines](LogLevel, std::string_view text) { lines.emplace_back(text); });
    const std::string fits(kMostLogLine, 'r');
    LogInfo("{}", fits);
    LogError("the reply: {}", std::string(50 << 20, 'r'));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], fits);
    // The prefix takes 11 bytes of the ceiling, and the length given is that of the whole line.
    EXPECT_EQ(lines[1], fmt::format("the reply: {}… ({} bytes)", std::string(kMostLogLine - 11, 'r'), (50 << 20) + 11));
}

TEST(Text, ConvertsBetweenEncodings) {
    EXPECT_EQ(ToUtf16("a灯😀"), u"a灯😀");
    EXPECT_EQ(ToUtf8(u"a灯😀"), "a灯😀");
    // The character breaks off after two of its three bytes. Both become a single replacement
    // character, and the z after them is kept.
    EXPECT_EQ(ToUtf16("\xE7\x81z"), u"\uFFFDz");
}

TEST(Files, APathCannotLeaveItsFolder) {
    // Backslashes count as separators and come out as slashes. Two dots inside a name are no step
    // upwards.
    EXPECT_EQ(SafeRelativePath("Imgs\\头像/a..b"), "Imgs/头像/a..b");
    for (const char* bad : {"", "/etc/passwd", "..", "a/../../b", "a\\..\\b", "folder/"}) {
        EXPECT_FALSE(SafeRelativePath(bad)) << bad;
    }
}

TEST(Callback, IsSkippedWithoutItsOwnerAndComparesByMethod) {
    struct Counter : Tracked {
        void Up() { ++*count; }
        void Down() { --*count; }
        // Points outside the counter, so the total can still be read once the counter is gone.
        int* count;
    };
    int count = 0;
    auto counter = std::make_unique<Counter>();
    counter->count = &count;
    const Callback<> up{counter.get(), &Counter::Up};
    EXPECT_TRUE((up == Callback<>{counter.get(), &Counter::Up}));
    EXPECT_FALSE((up == Callback<>{counter.get(), &Counter::Down}));

    up();
    // The callback doesn't keep its owner alive, and the call after this one is skipped, so the
    // count stays at 1.
    counter.reset();
    up();
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace engine
