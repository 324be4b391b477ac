/*
 * Walks the shipped content by listing it through the shared Resources, builds or decodes what it
 * finds, and follows the names inside it to strings and pictures. The fixture narrows the content
 * folders in its constructor, before a test body reads anything, and its static helpers do the
 * reading and the reporting. A name that leads nowhere is recorded as a failure without ending the
 * test, so one run can list many broken files.
 */
#include <set>

#include "data/language/language_system.h"
#include "data/language/string_id_label.h"
#include "engine/assets/project.h"
#include "engine/core/image.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "framework/game_client.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::Json;

/// Looks at the shipped content only, without the tests' fixtures.
class Content : public support::GameDriver {
protected:
    // Keeps the last folder alone, so the shipped content must stay last in the environment's
    // list.
    Content() { environment.contentFolders = {environment.contentFolders.back()}; }

    static engine::Resources& Files() { return engine::Shared<engine::Resources>(); }
    static Json ReadJson(std::string_view path) { return Json::Parse(Files().Read(path, ".json").value().bytes); }
    // The language appears twice in the path: "chs" reads Localization/chs/language_chs.
    static Json Strings(std::string_view lang) { return ReadJson(fmt::format("Localization/{0}/language_{0}", lang)); }

    /// Every template and scene, built. A part that only works inside another template is checked there.
    static std::vector<std::unique_ptr<engine::Object>> BuildAll() {
        // The raw text of the templates and scenes, joined so that a template which fails to load
        // can be looked up by the include that names it.
        std::string everything;
        for (const char* extension : {".object.json", ".scene.json"}) {
            for (const std::string& path : Files().List(extension)) everything += Files().Read(path, extension)->bytes;
        }

        std::vector<std::unique_ptr<engine::Object>> trees;
        for (const std::string& path : Files().List(".object.json")) {
            try {
                trees.push_back(engine::LoadTemplate(path)->Clone());
            } catch (const engine::ContentError& error) {
                // A template that fails by itself is excused if some file includes it, because
                // building that file exercises it in its proper place. The search is for literal
                // text, so an include written without the single space after the colon is not
                // found.
                if (!engine::Contains(everything, fmt::format(R"("include": "{}")", path)))
                    ADD_FAILURE() << error.what();
            }
        }
        for (const std::string& name : engine::Shared<engine::Project>().scenes) {
            engine::Guard("scene", [&] { trees.push_back(engine::Scenes::Build(name)); });
        }
        return trees;
    }

    static void ExpectString(const std::string& id, std::string_view user) {
        // Parsed on the first call and then kept. One language is enough here, since another test
        // compares the languages with each other.
        static const Json strings = Strings("chs");
        EXPECT_TRUE(strings.Has(id)) << user << " names the string \"" << id << "\", which does not exist";
    }

    static void ExpectPicture(const std::string& path, std::string_view user) {
        EXPECT_TRUE(Files().Read(path, ".png")) << user << " needs the picture " << path;
    }
};

TEST_F(Content, EveryTemplateAndSceneLoadsAndNamesStringsThatExist) {
    for (const auto& tree : BuildAll()) {
        for (const auto& label : tree->GetAllInChildren<StringIDLabel>(engine::Search::IncludeInactive)) {
            // An empty id is allowed and means that the label names no string.
            if (!label->stringID().empty()) ExpectString(label->stringID(), label->Owner().Path());
        }
    }
    for (const std::string& path : Files().List(".scene.json")) {
        // BuildAll builds the scenes that the project lists, so a scene file absent from that list
        // would otherwise go unnoticed.
        EXPECT_TRUE(engine::Shared<engine::Scenes>().Exists(engine::Asset(path).Name())) << path << " is not listed";
    }
}

TEST_F(Content, EveryOtherAssetDecodes) {
    for (const engine::AssetKind* kind : Files().Kinds()) {
        // Templates are left to BuildAll, which excuses those that work only inside another. A
        // kind is recognised by its address.
        if (kind == &engine::kAssetKind<engine::Template>) continue;
        for (const std::string_view extension : kind->extensions) {
            for (const std::string& path : Files().List(extension))
                engine::Guard(path, [&] { Files().Load(path, *kind); });
        }
    }
    for (const std::string& path : Files().List(".json")) engine::Guard(path, [&] { ReadJson(path); });
}

TEST_F(Content, EveryLanguageHasEveryStringAndTheFontEveryGlyph) {
    // The union over the languages, completed before the first comparison, so none of them serves
    // as the reference: an id found in a single language is reported for each of the others.
    std::set<std::string> ids;
    for (const std::string_view lang : LanguageSystem::langArr) {
        const Json strings = Strings(lang);
        ids.insert(strings.Keys().begin(), strings.Keys().end());
    }
    const auto label = engine::Object::Create()->Add<engine::Label>();
    for (const std::string_view lang : LanguageSystem::langArr) {
        const Json strings = Strings(lang);
        for (const std::string& id : ids) {
            if (!strings.Has(id)) {
                ADD_FAILURE() << lang << " lacks " << id;
                // Without the string there is no text whose glyphs could be checked.
                continue;
            }
            label->SetText(strings[id].AsString());
            EXPECT_EQ(label->MissingGlyphs(), "") << lang << ' ' << id;
        }
    }
}

TEST_F(Content, TheTablesLoadAndWhatTheyNameExists) {
    GameClient::Instance()->ParseJsonData();

    // A column, and the picture that its value completes; without one, it holds a string id.
    const std::tuple<const char*, const char*, std::string> columns[] = {
        {"Datas/Dialogue/Dialogue", "Speaker", ""},
        {"Datas/Dialogue/Dialogue", "Content", ""},
        {"Datas/Dialogue/Dialogue", "SpeakImage", "Imgs/Chara/Large/CharaLarge_"},
        {"Datas/Dialogue/Dialogue", "CG", "Imgs/CG/"},
        {"Datas/Character/Character", "CharaName", ""},
        {"Datas/Character/Character", "CharaTitle", ""},
        {"Datas/Stage/Stage", "StageName", ""},
        {"Datas/Monster/Monster", "MonsterName", ""},
        {"Datas/Stage/Stage", "StageIcon", "Imgs/Stage/StageBg/Stage_"},
        {"Datas/Stage/Stage", "MonsterIcon", "Imgs/Stage/Monster/guai_"},
        {"Datas/Extraeffect/ExtraEffect", "EffectIcon", "Imgs/FigureEffectIcon/buff_"},
    };
    for (const auto& [table, column, picture] : columns) {
        for (const Json& row : ReadJson(table)) {
            const std::string value = row[column].Text();
            // Both an empty cell and "0" mean that the row names nothing.
            if (value.empty() || value == "0") continue;
            // A StageIcon of "3" needs the picture Imgs/Stage/StageBg/Stage_3, while a StageName
            // is looked up as it stands.
            picture.empty() ? ExpectString(value, table) : ExpectPicture(picture + value, table);
        }
    }
}

}  // namespace
}  // namespace torvi
