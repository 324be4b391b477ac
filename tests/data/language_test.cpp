/*
 * Checks the texts, fonts, pictures and word filter that depend on the language. Each test writes
 * its own small files, loads them through the LanguageSystem singleton, and then looks at what
 * labels, pictures or the filter return. Tables stay loaded between steps, so many checks depend
 * on what was loaded before them.
 */
#include "data/language/language_system.h"
#include "data/language/string_id_label.h"
#include "engine/assets/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/game_client.h"
#include "framework/windows/ui_window.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

class LanguageTest : public support::GameDriver {
protected:
    // The Japanese table has no "gift", which shows whether a switch replaces the English table or
    // adds to it.
    void SetUp() override {
        environment.systemLanguage = "English";
        WriteContent("Localization/en/language_en.json", R"({"hello": "Hello", "gift": "$0 gets $1"})");
        WriteContent("Localization/jp/language_jp.json", R"({"hello": "こんにちは"})");
        GameDriver::SetUp();
    }

    // The code comes first, since ReInit loads the table of the language that is set by then.
    static void SwitchTo(const char* code) {
        GameClient::Instance()->SetLang(code);
        LanguageSystem::Instance()->ReInit();
    }

    // The label has a text with a placeholder of its own, for the case where the id is empty.
    engine::Ref<StringIDLabel> SpawnLabel(std::string_view id) {
        return SpawnJson(
                   fmt::format(R"({{"Label": {{"text": "As $0 as it was"}}, "StringIDLabel": {{"mStringID": "{}"}}}})",
                               id))
            ->Get<StringIDLabel>();
    }

    // Returns the one shared table, so a reference from an earlier call sees each later load as
    // well.
    SensitiveTable& LoadWords(std::string_view json) {
        WriteContent("Localization/en/sensitive_en.json", json);
        SensitiveTable& table = LanguageSystem::Instance()->Sensitive();
        table.LoadStrings();
        return table;
    }
};

TEST_F(LanguageTest, TheFirstUseTakesTheSystemsLanguageAndChoosesTheFontsForTheRun) {
    // Nothing has called Init here; the first lookup does the loading.
    EXPECT_EQ(UIString("hello"), "Hello");
    EXPECT_EQ(StringIDTable::GetUIString("absent"), std::nullopt);
    const auto font = LanguageSystem::Instance()->fontUICommon;
    EXPECT_EQ(font->Replacement()->Path(), "Fonts/chinese");

    SwitchTo("jp");
    EXPECT_EQ(UIString("hello"), "こんにちは");
    // An id missing in Japanese does not fall back to the English text.
    EXPECT_EQ(StringIDTable::GetUIString("gift"), std::nullopt);
    EXPECT_EQ(font->Replacement()->Path(), "Fonts/chinese");

    for (const auto& [name, code] :
         {std::pair("ChineseTraditional", "chs"), {"Chinese", "chs"}, {"Japanese", "jp"}, {"German", "en"}}) {
        engine::Shared<engine::Environment>().systemLanguage = name;
        EXPECT_EQ(LanguageSystem::SetLa(), code);
    }
}

TEST_F(LanguageTest, ABrokenOrMissingStringTableLeavesThePreviousOne) {
    // "hello" is fine, but the array beside it rejects the whole table. For "de" there is no table
    // at all. In both cases the English texts stay.
    WriteContent("Localization/chs/language_chs.json", R"({"hello": "你好", "broken": []})");
    LanguageSystem::Instance()->Init();
    for (const char* code : {"chs", "de"}) {
        SwitchTo(code);
        EXPECT_TRUE(TakeError(std::string("language_") + code));
        EXPECT_EQ(UIString("hello"), "Hello");
    }
}

TEST_F(LanguageTest, ALabelShowsItsIdsTextAtOnceAndKeepsItUntilTheIdChanges) {
    const engine::Ref<StringIDLabel> label = SpawnLabel("hello");
    const engine::Ref<engine::Label> shown = label->Get<engine::Label>();
    EXPECT_EQ(shown->Text(), "Hello");

    SwitchTo("jp");
    // Each case starts from the text the last one left. The same id is not looked up again, so
    // "Hello" outlives the switch to Japanese. Spaces make the id a new one but are trimmed for
    // the lookup, and an empty id leaves the text alone.
    for (const auto& [id, text] :
         {std::pair("hello", "Hello"), {"absent", "N/A"}, {" hello ", "こんにちは"}, {"", "こんにちは"}}) {
        label->setStringID(id);
        EXPECT_EQ(shown->Text(), text) << id;
    }
}

TEST_F(LanguageTest, FormatFillsTheIdsTextOrElseTheShownOne) {
    const engine::Ref<StringIDLabel> label = SpawnLabel("");
    label->Format({"bright"});
    EXPECT_EQ(label->text(), "As bright as it was");

    label->setStringID("gift");
    label->Format({"Kaia", "tea"});
    // Starts again from the id's text. Had it used the shown "Kaia gets tea", there would be no
    // placeholders left to fill.
    label->Format({"Bram", "cake"});
    EXPECT_EQ(label->text(), "Bram gets cake");
}

TEST_F(LanguageTest, PicturesOfTextAreSwappedForTheLanguagesOwn) {
    const auto copy = [this](std::string_view from, std::string_view to) {
        WriteContent(to, engine::Shared<engine::Resources>().Read(from, ".png").value().bytes);
    };
    copy("Imgs/Particles/dot", "text_title.png");
    copy("Imgs/Particles/dot", "text_untranslated.png");
    copy("Imgs/Share/heixian", "Localization/en/textures/text_title.png");
    LanguageSystem::Instance()->Init();
    const engine::Ref<engine::Picture> picture =
        SpawnJson(R"({"Picture": {"size": [10, 10]}})")->Get<engine::Picture>();
    const auto swap = [&picture](std::string_view path) {
        picture->LoadTexture(path);
        LanguageSystem::ProcessUITexture(picture);
        return std::pair(std::string(picture->TextureName()), picture->Width());
    };
    // A name without the "text_" prefix is left as it is, and a text picture with no English
    // version ends up without a texture. The swapped one keeps its name, so the name alone can't
    // tell the two files apart.
    EXPECT_THAT(swap("Imgs/Particles/dot"), testing::Pair("dot", 10));
    EXPECT_THAT(swap("text_untranslated"), testing::Pair("", 10));
    EXPECT_THAT(swap("text_title"), testing::Pair("text_title", 10));

    // With a window that has a `loadOp` on the same object, the picture also changes its width,
    // from 10 to 64.
    picture->Owner().Add<UIWindow>()->loadOp.emplace();
    EXPECT_THAT(swap("text_title"), testing::Pair("text_title", 64));
}

TEST_F(LanguageTest, TheFilterMasksEveryListedWordWithTwoAsterisks) {
    EXPECT_EQ(LanguageSystem::Instance()->Sensitive().Filter("idiot"), "idiot");

    // Where two words start at the same place, the one listed first wins: "foggy" is masked whole,
    // but "abc" becomes "**c" because "ab" stands before it. The empty word is skipped. Masks are
    // not searched again, or the listed "*" would double them.
    const SensitiveTable& table = LoadWords(R"({"sensitive": ["", "foggy", "fog", "笨蛋", "*", "ab", "abc"]})");
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"clear", "clear"},
        {"foggy fog, foggy", "** **, **"},
        {"你是笨蛋吗", "你是**吗"},
        {"a*b fog", "a**b **"},
        {"abc", "**c"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(table.Filter(text), masked);
    // The earliest match in the text is returned, even though "foggy" comes before "ab" in the
    // list.
    EXPECT_EQ(table.GetSensitiveString("x abc foggy"), "ab");
    EXPECT_EQ(table.GetSensitiveString("clear"), "");

    // The null rejects the new list, so the old one still masks "fog" and "new" passes. A valid
    // list then replaces the old one entirely.
    EXPECT_EQ(LoadWords(R"({"sensitive": ["new", null]})").Filter("new fog"), "new **");
    EXPECT_TRUE(TakeError("sensitive_en"));
    EXPECT_EQ(LoadWords(R"({"sensitive": ["new"]})").Filter("new fog"), "** fog");
}

}  // namespace
}  // namespace torvi
