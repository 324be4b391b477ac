/*
 * Drives the binding and the translation of the captions from one table, so the two cannot drift
 * apart. Describe requires a label for each row, and updateLanguage writes the row's string into
 * it. Labels that carry their own string id are refreshed in the same pass, followed by the
 * enemy's name on the neighbouring BattleUI.
 */
#include "battle_view/panels/battle_ui_language.h"

#include "battle_view/hud/battle_ui.h"
#include "data/language/string_id_label.h"
#include "data/language/string_id_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

namespace torvi {
namespace {

// Adding a caption takes a label member in the class and a row in the table; both loops then pick
// it up.
struct Caption {
    const char* field;
    engine::Ref<engine::Label> BattleUILanguage::*label;
    // Defaults to the field's name, so a row names a string only where the two differ:
    // BATTLE_RETURN shows the text of BATTLE_MAIN.
    const char* stringId = field;
};

constexpr Caption kCaptions[] = {
    {"BATTLE_FINISHED", &BattleUILanguage::BATTLE_FINISHED},
    {"BATTLE_TIP_1", &BattleUILanguage::BATTLE_TIP_1},
    {"BATTLE_ESTIMATE", &BattleUILanguage::BATTLE_ESTIMATE},
    {"BATTLE_ATT_LEVELUP", &BattleUILanguage::BATTLE_ATT_LEVELUP},
    {"BATTLE_LEVELUP_NUM", &BattleUILanguage::BATTLE_LEVELUP_NUM},
    {"BATTLE_ATK_UP", &BattleUILanguage::BATTLE_ATK_UP},
    {"BATTLE_DEF_UP", &BattleUILanguage::BATTLE_DEF_UP},
    {"BATTLE_SPRATE_UP", &BattleUILanguage::BATTLE_SPRATE_UP},
    {"BATTLE_MAXHP_UP", &BattleUILanguage::BATTLE_MAXHP_UP},
    {"BATTLE_RECOVERY_ALL", &BattleUILanguage::BATTLE_RECOVERY_ALL},
    {"BATTLE_REVIVE_ONE", &BattleUILanguage::BATTLE_REVIVE_ONE},
    {"BATTLE_NEXT_STAGE", &BattleUILanguage::BATTLE_NEXT_STAGE},
    {"BATTLE_CONTINUE", &BattleUILanguage::BATTLE_CONTINUE},
    {"BATTLE_MAIN", &BattleUILanguage::BATTLE_MAIN},
    {"BATTLE_RETURN", &BattleUILanguage::BATTLE_RETURN, "BATTLE_MAIN"},
    {"BATTLE_AUDIO", &BattleUILanguage::BATTLE_AUDIO},
    {"BATTLE_BGM", &BattleUILanguage::BATTLE_BGM},
    {"BATTLE_LANGUAGE", &BattleUILanguage::BATTLE_LANGUAGE},
    {"BATTLE_SETTINGS", &BattleUILanguage::BATTLE_SETTINGS},
    {"BATTLE_GUIDE_KNEWIT", &BattleUILanguage::BATTLE_GUIDE_KNEWIT},
    {"QUALITY", &BattleUILanguage::QUALITY},
    {"QUALITY_LOW", &BattleUILanguage::QUALITY_LOW},
    {"QUALITY_MEDIUM", &BattleUILanguage::QUALITY_MEDIUM},
    {"QUALITY_HIGH", &BattleUILanguage::QUALITY_HIGH},
};

}  // namespace

void BattleUILanguage::Describe(engine::Schema<BattleUILanguage>& schema) {
    for (const Caption& caption : kCaptions) schema.Required(caption.field, caption.label);
}

void BattleUILanguage::updateLanguage() {
    // Every label is dereferenced unchecked, which relies on each one being required by the
    // schema.
    for (const Caption& caption : kCaptions) (this->*caption.label)->SetText(UIString(caption.stringId));
    // Inactive objects are included because a panel hidden during the change would otherwise show
    // the old language when it opens.
    for (const auto& label : Owner().GetAllInChildren<StringIDLabel>(engine::Search::IncludeInactive)) {
        label->Format({});
    }
    Get<BattleUI>()->updateEnemyName();
}

}  // namespace torvi
