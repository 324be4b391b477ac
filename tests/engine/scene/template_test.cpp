/*
 * Writes content files, loads them as templates and checks the result: how copies are wired, what
 * a faulty file reports, what is cached and which paths give nothing. Each Describe tells the
 * loader which JSON fields and operations a type has. A desk refers to knobs, and a knob's onTurn
 * leads back to the desk's operations, which write into calls, so that list shows who was called
 * and with what.
 */
#include "engine/audio/audio.h"
#include "engine/scene/event.h"
#include "support/driver.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

enum class Side { Left, Right };

// The parameter only selects this overload for Side; a file has to use one of these names, and
// another one is reported as an error.
constexpr auto EnumNames(Side) {
    return std::to_array<EnumName<Side>>({{"Left", Side::Left}, {"Right", Side::Right}});
}

struct Knob : Component {
    static void Describe(Schema<Knob>& schema) {
        schema.Optional("text", &Knob::text)
            .Optional("color", &Knob::color)
            .Optional("side", &Knob::side)
            .Optional("onTurn", &Knob::onTurn);
    }

    std::string text;
    Color color;
    Side side = Side::Left;
    Event onTurn;
};

struct Slot {
    // A plain struct rather than a component: it is read as an element of Desk::slots, and a file
    // gives its knob as a path.
    static void Describe(Schema<Slot>& schema) { schema.Required("knob", &Slot::knob); }

    Ref<Knob> knob;
};

struct Desk : Component {
    static void Describe(Schema<Desk>& schema) {
        schema.Required("slots", &Desk::slots)
            .Optional("spare", &Desk::spare)
            .Operation("Pick", &Desk::Pick)
            .Operation("Count", &Desk::Count);
    }

    void Pick(Ref<Knob> knob) { calls.push_back(knob->text); }
    void Count(int number) { calls.push_back(std::to_string(number)); }

    std::vector<Slot> slots;
    Ref<Object> spare;
    std::vector<std::string> calls;
};

// Has no Describe of its own, and must still take Desk's fields and operations and be found by
// Get<Desk>.
struct BigDesk : Desk {};

class Templates : public support::Driver {
protected:
    void Prepare(Registry& registry) override {
        registry.Add<Knob, Desk, BigDesk>();
        // The knob's own text field wins over the one in its style, so $text replaces "styled"
        // while the gold colour stays. An includer that passes nothing gets "plain" and an event
        // that calls nothing.
        WriteContent("Parts/Dial.object.json", R"({
            "parameters": {"text": "plain", "turn": null},
            "Knob": {"style": {"color": "$color.gold", "text": "styled"}, "text": "$text", "onTurn": "$turn"},
            "children": [{"name": "Cap", "Knob": {"text": "cap"}}]})");
    }
};

TEST_F(Templates, ACopyIsWiredToItselfAndTheOriginalStaysOutOfTheScene) {
    WriteContent("Desk.object.json", R"({
        "layer": "UI",
        "BigDesk": {"slots": [{"knob": "A"}, {"knob": "/B/Cap"}], "spare": "@Parts/Dial"},
        "children": [
            {"name": "A", "include": "Parts/Dial", "with": {"text": "a", "turn": "Pick"}},
            {"name": "B", "include": "Parts/Dial", "position": [3, 4], "override": {
                "Cap": {"Knob": {"side": "Right", "onTurn": [{"call": "Count", "value": 7}, "Pick"]}}}}]})");
    const Ref<Object> original = LoadTemplate("Desk");
    EXPECT_FALSE(FindComponent<Desk>());

    // One copy comes from the template and the other from an object already in the scene; both
    // must be wired alike.
    for (const Ref<Object>& copy : {Instantiate(original), Instantiate(Spawn("Desk"))}) {
        const Ref<Desk> desk = copy->Get<Desk>();
        for (const Slot& slot : desk->slots) slot.knob->onTurn.Raise(*slot.knob);
        // A's knob is picked with its text "a"; the list on Cap first counts 7 and then picks
        // "cap".
        EXPECT_THAT(desk->calls, ElementsAre("a", "7", "cap"));
        EXPECT_TRUE(desk->spare == LoadTemplate("Parts\\Dial"));
        EXPECT_EQ(desk->slots[0].knob->color, Color::FromHex("#ffc45e"));
        EXPECT_EQ(desk->slots[1].knob->side, Side::Right);
        EXPECT_EQ(copy->Find("B/Cap")->Position(), Vec3(3, 4, 0));
        EXPECT_EQ(copy->Find("B/Cap")->GetLayer().Name(), "UI");
    }
    EXPECT_TRUE(FindObject("Desk(Clone)/A"));
    // Had the events of a copy still led to the original desk, its list would have entries.
    EXPECT_TRUE(original->Get<Desk>()->calls.empty());
}

TEST_F(Templates, ReferencesToTheFirstAndLastPartsOfATreeLeadIntoTheCopy) {
    Object top("Top");
    auto& first = static_cast<Knob&>(top.AppendComponent(ClassOf<Knob>()));
    auto& desk = static_cast<Desk&>(top.AppendComponent(ClassOf<Desk>()));
    top.AppendChild(std::make_unique<Object>("A")).AppendComponent(ClassOf<Knob>());
    Object& cap = top.AppendChild(std::make_unique<Object>("B")).AppendChild(std::make_unique<Object>("Cap"));
    auto& last = static_cast<Knob&>(cap.AppendComponent(ClassOf<Knob>()));
    // One is the first component of the top object and the other sits on the last, deepest child,
    // so both ends of the tree are covered.
    desk.slots = {{&first}, {&last}};
    Object outside("Outside");

    struct Case {
        Object* spare;
        std::string_view copied;  ///< the path of its twin in the copy, or empty for the original itself
    };
    for (const auto& [spare, copied] : {Case{&top, "."}, Case{&cap, "B/Cap"}, Case{&outside, ""}}) {
        desk.spare = spare;
        const std::unique_ptr<Object> copy = top.Clone();
        const Ref<Desk> twin = copy->Get<Desk>();
        EXPECT_TRUE(twin->slots[0].knob == copy->Get<Knob>()) << spare->Name();
        EXPECT_TRUE(twin->slots[1].knob == copy->Find("B/Cap")->Get<Knob>()) << spare->Name();
        // A reference to a part of the tree, the top included, must lead to its twin, while one
        // that leaves the tree keeps its target.
        EXPECT_TRUE(twin->spare == (copied.empty() ? Ref(spare) : copy->Find(copied))) << spare->Name();
    }
}

TEST_F(Templates, ABrokenFileNamesItselfAndThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"name\": }", "parse error at line 2"},
        {R"({"children": [{"name": "A", "Nob": {}}]})", "Bad/A: there is no component class \"Nob\""},
        {R"({"Knob": {"txet": ""}})", "Bad: Knob has no field \"txet\""},
        {R"({"Knob": {"side": "Up"}})", "Bad: Knob.side: \"Up\" is not a Side"},
        {R"({"Knob": {"onTurn": "Pick"}})", "Bad: Knob.onTurn: nothing here or above has the operation \"Pick\""},
        {R"({"Knob": {"color": "$color.puce"}})", "\"$color.puce\" is neither a parameter nor in the theme"},
        {R"({"Desk": {}})", "Bad: Desk.slots is required"},
        {R"({"Desk": {"slots": [{"knob": "X"}]}})", "Bad: Desk.slots: Slot.knob: there is nothing at \"X\""},
        {R"({"Desk": {"slots": [{"knob": "."}]}})", "Bad: Desk.slots: Slot.knob: Bad has no Knob"},
        {R"({"Desk": {"slots": [], "spare": "@Bad"}})", "Bad: Desk.spare: Bad.object.json refers to itself"},
        {R"({"position": [1]})", "Bad: position: expected 3 numbers"},
        {R"({"include": "Parts/Dial", "with": {"x": 1}})", "Parts/Dial.object.json: there is no parameter \"x\""},
        {R"({"include": "Parts/Dial", "override": {"Cup": {}}})", "there is nothing to override at \"Cup\""},
        {R"({"include": "Bad"})", "the includes go round in a circle"},
    };
    for (const auto& [text, message] : cases) {
        // The same name is written and loaded again in each pass, which relies on a failed load
        // not being kept.
        WriteContent("Bad.object.json", text);
        // Prefix and message are searched for as one string, so the message has to follow the file
        // name directly. A fault inside an included file therefore names both files.
        EXPECT_THAT([] { LoadTemplate("Bad"); },
                    ThrowsMessage<ContentError>(HasSubstr(std::string("Bad.object.json: ") + message)));
    }
}

/// However many templates need a broken file, it is told once, and it is the fault that stopped them. A broken sound,
/// which the game can do without, is left out with one line and stops nothing.
TEST_F(Templates, ABrokenFileIsToldOnceAndABrokenSoundIsLeftOut) {
    WriteContent("Parts/Cracked.object.json", R"({"Knob": )");
    for (const char* name : {"First", "Second"}) {
        WriteContent(fmt::format("{}.object.json", name),
                     R"({"children": [{"name": "In", "include": "Parts/Cracked"}]})");
        Guard("loading", [name] { LoadTemplate(name); });
    }
    EXPECT_TRUE(TakeError("loading: First.object.json: In: Parts/Cracked.object.json: parse error"));
    EXPECT_FALSE(TakeError("Second"));
    EXPECT_EQ(Shared<Resources>().LastFault()->file, "Parts/Cracked.object.json");

    // The length is given because the text holds zero bytes and would otherwise end after five
    // characters. The data chunk claims 0xffff bytes, but the file ends right after that size.
    WriteContent("Sounds/Cut.wav", std::string("RIFF\x10\0\0\0WAVEdata\xff\xff\0\0", 20));
    const Ref<AudioSource> player = SpawnJson(R"({"AudioSource": {"clip": "Sounds/Cut"}})")->Get<AudioSource>();
    EXPECT_TRUE(TakeError(
        "Sounds/Cut.wav: its chunk \"data\" claims 65535 bytes, of which the file holds 0, so it is left out"));
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Shared<Resources>().LastFault()->file, "Parts/Cracked.object.json");
}

TEST_F(Templates, AnIncludedFileIsReadOnceUntilTheResourcesAreUnloaded) {
    const auto knobTextOf = [this](const std::string& name) {
        // Each call uses a new outer name, so only the included file can come from what was read
        // before.
        WriteContent(name + ".object.json", R"({"include": "Parts/Dial", "with": {"text": "given"}})");
        return LoadTemplate(name)->Get<Knob>()->text;
    };
    EXPECT_EQ(knobTextOf("First"), "given");
    // The parameter has to stay declared, or passing "text" would be an error. The knob no longer
    // uses it, so the result shows which version of the file was read.
    WriteContent("Parts/Dial.object.json", R"({"parameters": {"text": ""}, "Knob": {"text": "changed"}})");
    EXPECT_EQ(knobTextOf("Second"), "given");
    Shared<Resources>().UnloadUnused();
    EXPECT_EQ(knobTextOf("Third"), "changed");
}

TEST_F(Templates, AMissingOrEscapingPathGivesNothing) {
    // The file is really there, so its absence cannot be why the path gives nothing. Of the
    // others, "Parts" is a folder and "parts/dial" differs from a good path only in case.
    WriteContent("../secret.txt", "");
    for (const char* path : {"Nowhere", "Parts", "../secret", "parts/dial"}) {
        EXPECT_FALSE(Shared<Resources>().LoadAny(path)) << path;
    }
    EXPECT_EQ(Shared<Resources>().LoadAny("Parts/Dial")->Name(), "Dial");
}

TEST_F(Templates, MessagesReachActiveDescendantsAndNeedNoReceiver) {
    const Ref<Object> top = SpawnJson(R"({"children": [
        {"Desk": {"slots": []}}, {"active": false, "Desk": {"slots": []}}]})");
    // Send asks top alone, which has no Desk, so it returns false and no child records a 1.
    EXPECT_FALSE(top->Send("Count", {.value = 1}));
    top->Broadcast("Count", {.value = 2});
    EXPECT_THAT(top->Child(0)->Get<Desk>()->calls, ElementsAre("2"));
    EXPECT_TRUE(top->Child(1)->Get<Desk>()->calls.empty());
}

}  // namespace
}  // namespace engine
