#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "data/language/sensitive_table.h"
#include "data/language/string_id_table.h"
#include "engine/scene/object.h"

namespace engine {
class Font;
class Picture;
}  // namespace engine

namespace torvi {

/// Owns the texts and the word filter of the present language, and gives the shared fonts that language's faces.
class LanguageSystem : public engine::Component {
public:
    static constexpr std::array<std::string_view, 3> langArr = {"chs", "en", "jp"};

    static void Describe(engine::Schema<LanguageSystem>& schema);
    static engine::Ref<LanguageSystem> Instance();

    /// The code of the present language, which is a setting of the root object.
    static std::string lang();
    /// The code that suits the system's language. It sets nothing.
    static std::string SetLa();
    /// The name of the system's language, such as "Japanese".
    static std::string GetSystenLa();
    /// Swaps a picture whose name begins with "text_" for the present language's version of it.
    static void ProcessUITexture(const engine::Ref<engine::Picture>& texture);

    /// Loads the texts and chooses the fonts, once in a run.
    void Init();
    /// Loads the texts again after a change of language. Fonts, and texts that are already shown, stay.
    void ReInit() { mStringIDTable.LoadStrings(); }
    StringIDTable& IDTable();
    SensitiveTable& Sensitive();

    std::shared_ptr<engine::Font> fontUICommon;
    std::shared_ptr<engine::Font> fontChat;

private:
    bool isInited = false;
    StringIDTable mStringIDTable;
    SensitiveTable m_pobjSensitiveTable;
};

}  // namespace torvi
