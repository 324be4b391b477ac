#pragma once

#include "engine/scene/object.h"

namespace engine {
class Label;
}

namespace torvi {

/// Puts the captions of the battle's screens into the present language. It sits beside the `BattleUI`.
class BattleUILanguage : public engine::Component {
public:
    static void Describe(engine::Schema<BattleUILanguage>& schema);

    /// Sets the labels below, every `StringIDLabel` under its object, and the target's name.
    void updateLanguage();

    engine::Ref<engine::Label> BATTLE_FINISHED, BATTLE_TIP_1, BATTLE_ESTIMATE, BATTLE_ATT_LEVELUP, BATTLE_LEVELUP_NUM;
    engine::Ref<engine::Label> BATTLE_ATK_UP, BATTLE_DEF_UP, BATTLE_SPRATE_UP, BATTLE_MAXHP_UP;
    engine::Ref<engine::Label> BATTLE_RECOVERY_ALL, BATTLE_REVIVE_ONE, BATTLE_NEXT_STAGE;
    engine::Ref<engine::Label> BATTLE_CONTINUE, BATTLE_MAIN;
    engine::Ref<engine::Label> BATTLE_RETURN, BATTLE_AUDIO, BATTLE_BGM, BATTLE_LANGUAGE, BATTLE_SETTINGS;
    engine::Ref<engine::Label> BATTLE_GUIDE_KNEWIT;
    engine::Ref<engine::Label> QUALITY, QUALITY_LOW, QUALITY_MEDIUM, QUALITY_HIGH;
};

}  // namespace torvi
