/*
 * Runs CheckFighter on the models that the character and monster tables name, then shows that the
 * check notices damage by breaking files that Warden depends on, one at a time. The first test
 * also holds the tables against the models and scenes they refer to. The second changes a file as
 * text, restarts, looks for one expected sentence and writes the old text back, so that the
 * breakages do not mix.
 */
#include <regex>

#include "battle/rules/battle_command.h"
#include "battle/units/character.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "fighter_check.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::Json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Fighters : public support::GameDriver {
protected:
    // Returns the raw text, which serves both the JSON parser and the regular expressions that
    // damage a file.
    static std::string Read(std::string_view path, std::string_view extension) {
        return engine::Shared<engine::Resources>().Read(path, extension).value().bytes;
    }
    static Json Table(std::string_view path) { return Json::Parse(Read(fmt::format("Datas/{}", path), ".json")); }

    /// The model must pass the check and carry the row's id and commands.
    static void ExpectFit(const std::string& model, bool isMonster, const std::string& id,
                          const std::string& commands) {
        SCOPED_TRACE(model);
        // A fault ends this function but not the caller's loop, so the remaining rows are still
        // checked. It also keeps the lines below from using a Character that the model may lack.
        ASSERT_THAT(CheckFighter(model, isMonster), IsEmpty());
        const engine::Ref<Character> fighter = engine::LoadTemplate("Models/Prefabs/" + model)->Get<Character>();
        std::vector<std::string> own;
        for (const auto& command : ParseBattleCommands(fighter->commandJsonStr)) own.push_back(command->CommandId);
        // Commands without a CommandId are dropped, so they do not count in the comparison with
        // the table.
        std::erase(own, "");
        // Several monsters may share a model, but the save knows a member by its model's id.
        if (!isMonster) {
            EXPECT_EQ(fighter->ID, id);
        }
        // The order counts as well as the ids: "11_12_13" must match three commands in that
        // sequence.
        EXPECT_EQ(own, engine::Split(commands, '_'));
    }
};

TEST_F(Fighters, EveryFighterIsFitToFightAndEveryStageHasItsScene) {
    for (const Json& row : Table("Character/Character")) {
        // The skill goes last, as the check demands of the model's own commands: "11_12" and "13"
        // become "11_12_13".
        const std::string commands = row["Attack"].Text() + "_" + row["ActiveSkill"].Text();
        ExpectFit(row["CharaResource"].Text(), false, row["CharaID"].Text(), commands);
    }
    for (const Json& row : Table("Monster/Monster")) {
        ExpectFit(row["MonsterResource"].Text(), true, row["MonsterID"].Text(), row["CommandList"].Text());
    }
    for (const Json& row : Table("Stage/Stage")) {
        EXPECT_TRUE(engine::Shared<engine::Scenes>().Exists(row["Scene"].Text())) << row["Scene"].Text();
    }
}

TEST_F(Fighters, AFighterThatWouldHangABattleIsRefusedWithTheReason) {
    // One way to damage a file: what the regular expression matches is replaced, where $1 puts
    // back the captured text, and the reason is part of the sentence that must result.
    struct Breakage {
        const char *path, *extension, *pattern, *replacement, *reason;
    };
    const char *model = "Models/Prefabs/Warden", *controller = "Animators/Fighter";
    const char *object = ".object.json", *animator = ".animator.json";
    const Breakage breakages[] = {
        {model, object, R"("NextState")", R"("CharaOpaque")", "Warden_Attack1 needs a NextState"},
        {model, object, R"("EffectInGameObj", "StartTime": 0,)", R"("EffectInGameObj", "StartTime": 0.99,)",
         "needs a NextState event between"},
        {model, object, R"(Attack2(", "EventName": "Effect))", "Attack2b$1", "Warden_Attack2 needs an effect event"},
        {controller, animator, R"("AnimStateListener": \{"command": "StandUp"\})", "", "stays locked"},
        {controller, animator, R"(("MoveStateListener"))", R"("AnimStateListener": {}, $1)", "would unlock the attack"},
        {controller, animator, R"(("AttackStateListener"))",
         R"("AnimSpeedController": {"curveAnimSpeed": [[0, 1]]}, $1)", "overwrite hit stop"},
        {controller, animator, R"("EffectAnimSpeed": 1)", R"("EffectAnimSpeed": 0)", "must start at 1"},
        {model, object, R"("EndTime": 0.84)", R"("EndTime": 1)", "GoAhead needs an event with start < end < exit"},
        {model, object, R"(, "EndTime": -1)", "", "or it fires twice"},
        {controller, animator, R"(\["IsDead"\])", R"(["!IsDead"])", "IsDead must lead from Injured to Lying"},
        {controller, animator, R"("to": "Idle")", R"("to": "Victory")", "StandUp must return to Idle"},
        {controller, animator, R"(("name": "Falling"))", R"($1, "transitions": [{"to": "Idle", "exitTime": 1}])",
         "Falling must have no exit time"},
        {controller, animator, R"("Settle", "exitTime": 1)", R"("Settle", "when": ["IsDead"])", "never comes to rest"},
        {model, object, R"("AnimId": "Warden_Attack1")", R"("AnimId": "Old_Warden_Attack1")", "a prefix without '_'"},
        {model, object, R"(Parameter": "Warden_Attack1")", R"(Parameter": "Warden_Attack2")", "as its second field"},
        {"Effects/BattleEffects/Warden_Attack1", object, "fx_Warden_Attack1", "", "must name a character effect"},
        {"Effects/BattleEffects/Warden_Skill", object, R"("at": \d+)", R"("at": 10)", "opens during the cinematic"},
        {"Effects/Kit/Hit", object, R"("airHeight": [\d.]+)", R"("airHeight": 0)", "AscendHeight_Air and"},
        {model, object, R"(Distances": \[[^\]]*\])", R"(Distances": [1])", "no entry in fCurAttackDistances"},
        {"Models/Fighter", object, R"("Stiff": \{\},)", "", "its root needs"},
    };
    for (const auto& [path, extension, pattern, replacement, reason] : breakages) {
        const std::string sound = Read(path, extension), fileName = std::string(path) + extension;
        // Replaces each match in the file, not just the first. A pattern that no longer matches
        // leaves the file as it was, and the test then fails for want of the expected sentence, so
        // a stale pattern does not pass silently.
        WriteContent(fileName, std::regex_replace(sound, std::regex(pattern), replacement));
        // The file changes behind the running game, so the restart has to come between the write
        // and the check.
        Restart();
        // Warden is checked as a monster because the rule about opening during the cinematic
        // applies to monsters alone. Other faults may appear beside the expected one, since one
        // change can break several rules.
        EXPECT_THAT(CheckFighter("Warden", true), Contains(HasSubstr(reason)));
        // EXPECT lets the loop go on after a failure, so the file is restored in that case too; an
        // ASSERT above would leave it damaged. The next round restarts after its own write, so
        // none is needed here.
        WriteContent(fileName, sound);
    }
}

}  // namespace
}  // namespace torvi
