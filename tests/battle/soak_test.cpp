/*
 * Plays whole battles with random stages, parties, frame lengths and touches, and throws as soon
 * as one breaks a rule or comes to a halt. Play builds a battle from its seed, then loops over a
 * possible touch, one step, a line of history if the standing changed, and the checks. The choices
 * made here are drawn from player_, so the order and number of draws are part of what a seed
 * means. One test tallies the endings of many seeds, the other compares histories.
 */
#include <cstdlib>
#include <map>

#include "battle/rules/battle_calculator.h"
#include "battle/status/figure_effect_manager.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "data/tables/story_tables.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "rules_fixture.h"
#include "story/torvi_user_data.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using engine::Ref;

/// Longer than any stretch in which a working battle changes neither its round, its wave nor anybody's HP.
constexpr float kLongestLull = 90;
constexpr int kMostRounds = 150;

/// Kinds of status effect, with their values: light and heavy damage, healing, and one more operation.
constexpr std::pair<int, const char*> kMischief[] = {{1, "9000"}, {1, "30000"}, {53, "40"}, {94, "1"}};

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? engine::ParseInt(text) : fallback;
}

/// Plays battles as a restless player on a stuttering device would. Everything follows from the seed.
class Soak : public support::BattleDriver {
protected:
    /// Plays to the end, and tells how every unit's HP went on the way.
    std::string Play(int seed) {
        // The seed is set ahead of SetUp, so that the battle is built under it. Play can run
        // several times within one test, so it calls SetUp itself.
        environment.randomSeed = seed;
        SetUp();
        player_ = engine::Random(seed);
        Arrange();

        const int stutter = player_.Next(0, 4);
        // From hammering the buttons to leaving all to auto mode.
        const float ordersPerSecond = std::array{12.0f, 3.0f, 0.7f, 0.0f}[player_.Next(0, 4)];
        SetAutoMode(ordersPerSecond == 0);
        std::string history, last;
        float lastChange = 0;
        // A lost battle goes on while continues are left: two defeats are each followed by a
        // revival, and the third ends the loop. A win ends it at once.
        for (int continues = 2; !HasEnded() || (Battle().isPlayerWin < 0 && continues > 0);) {
            if (HasEnded()) {
                --continues;
                Battle().revivePlayerTeamAndContinueFight();
            }
            const float frame = NextFrameLength(stutter);
            // Scaling by the frame length keeps the touches per second about even: 3 a second over
            // 0.02 seconds is a chance of 0.06. A frame has one touch at most, even where 12 a
            // second over 0.3 seconds gives 3.6.
            if (Chance(ordersPerSecond * frame)) Act();
            if (engine::Time().Scale() == 0) Battle().battleUI->hideGuideUI();
            Step(1, frame);

            // Only changes are written, each with its frame number, so equal histories mean that
            // the same things happened in the same frames.
            if (std::string now = Standing(); now != last) {
                history += fmt::format("{}: {}\n", engine::Time().Frame(), now);
                last = std::move(now);
                lastChange = engine::Time().Game();
            }
            Check(engine::Time().Game() - lastChange < kLongestLull, "nothing happens any more");
            CheckRules();
        }
        return history;
    }

private:
    bool Chance(float share) { return player_.Value() < share; }

    float NextFrameLength(int stutter) {
        switch (stutter) {
            case 0: return player_.Range(0.004f, 0.03f);
            case 1: return Chance(0.02f) ? player_.Range(0.1f, 0.6f) : static_cast<float>(kFrame);
            case 2: return player_.Range(0.01f, 0.09f);
            default: return player_.Range(0.01f, 0.3f);
        }
    }

    // The order matters: PlanBattle settles whose records are changed here, OpenBattle then starts
    // the battle with the changed values, and AddMischief comes last because it goes through the
    // teams of the open battle.
    void Arrange() {
        const std::vector<int> stages = StageMgr::_infos().Keys();
        support::BattlePlan plan{.stageId = stages[player_.Next(0, std::ssize(stages))], .party = {}};
        std::vector<int> bench = CharacterInfoMgr::_Infos().Keys();
        // Next leaves its upper bound out, as the indexing here needs. A draw of 1 to 5 cut to 3
        // gives three members in about three parties of five. Each pick leaves the bench, so
        // nobody is drawn twice.
        for (int size = std::min(player_.Next(1, 6), 3); size > 0; --size) {
            const auto pick = bench.begin() + player_.Next(0, std::ssize(bench));
            plan.party.push_back(*pick);
            bench.erase(pick);
        }
        PlanBattle(plan);
        for (const PartyMember& member : TorviUserData::Instance().Members()) {
            member.data->CurrentSP = Chance(0.6f) ? member.data->MaxSp : 0;
            member.data->BaseAtk *= player_.Next(1, 4);
            // About 30 in 100 start hurt: 12 of them (0.3 times 0.4) at 0 HP, the other 18 at a
            // quarter of their HP.
            if (Chance(0.3f)) member.data->CurrentHP = Chance(0.4f) ? 0 : member.data->CurrentHP / 4;
        }
        OpenBattle();
        if (Chance(0.4f)) AddMischief();
    }

    /// Status effects that strike, heal and grant operations at moments at which the game's own never do.
    void AddMischief() {
        // Effects of the damage kinds strike with the command stored under kEffectDamageId, and
        // hit nobody without one.
        auto blow = std::make_shared<BattleCommand>();
        blow->AnimId = Chance(0.5f) ? "Kaia_Attack1" : "Kaia_Attack3";
        blow->BaseDMGRate = 10000;
        BattlecommandMgr::_infos().Set(BattlecommandMgr::kEffectDamageId, blow);

        int id = 7000;
        for (const bool playerSide : {true, false}) {
            // Each unit takes three draws. The timing is drawn even for kind 94, which does not
            // use it, so the kind of one unit does not shift the draws of the next.
            for (const Ref<Character>& unit : Battle().TeamOf(playerSide)) {
                const auto [kind, value] = kMischief[player_.Next(0, std::ssize(kMischief))];
                const auto timing = static_cast<FigureEffect::TimePoint>(player_.Next(1, 18));
                const auto target = static_cast<EffectTarget>(player_.Next(1, 7));
                // An operation granted by every attack would rightly never end the turn.
                const auto when = kind == 94 ? FigureEffect::TimePoint::ROUND_OVER : timing;
                RulesTest::Define(++id, {.kind = kind, .value = value, .timing = when, .target = target});
                unit->addFigureEffect(FigureEffectManager::Instance().getFigureEffect(std::to_string(id)));
            }
        }
    }

    /// One touch on the HUD, as far as the HUD would take it.
    void Act() {
        // One draw decides the touch: 2% settings, 3% auto mode, 10% change of target, 20% skill
        // and 65% attack. While the settings are on, every touch goes to openSettings. A button
        // that is not enabled or has no character swallows the touch.
        const float pick = player_.Value();
        if (Battle().isSettingsOn || pick < 0.02f) return Battle().openSettings(nullptr);
        if (pick < 0.05f) return SetAutoMode(!Battle().isAutoAttack);
        if (pick < 0.15f) return Battle().OnClickChangeTarget();
        const CharacterButton& button = *Battle().battleUI->charaButtons.at(player_.Next(0, BattleGround::kTeamSize));
        if (!button.ClickEnable || !button.character) return;
        pick < 0.35f ? button.character->BeginSkillCast(true) : button.character->BeginAttack(false);
    }

    // Also serves as the sign of life for kLongestLull: whatever is left out of this text, such as
    // SP, does not count as progress.
    std::string Standing() {
        std::string text = fmt::format("round {} {} won {}", BattleGround::NRound(),
                                       Battle().characterBatchManager.getBatchIdAndLength(), Battle().isPlayerWin);
        ForEachUnit([&](Character& unit) { text += fmt::format(" {}", unit.data()->CurrentHP); });
        return text + fmt::format(" score {}", BattleCalculator::Instance()->getTotalComboScore());
    }

    void CheckRules() {
        Check(BattleGround::NRound() < kMostRounds, "the rounds never end");
        // True only in the first check that sees another round number, because exchange stores the
        // new number at the same time.
        const bool roundBegins = std::exchange(round_, BattleGround::NRound()) != BattleGround::NRound();
        ForEachUnit([&](Character& unit) {
            Check(unit.IsDead() == (unit.data()->CurrentHP <= 0), "death and HP disagree");
            Check(unit.data()->CurrentHP >= 0, "HP is below 0");
            Check(std::isfinite(unit.GetAnimSpeed()), "an animation speed is not finite");
            Check(!unit.isAttackingState || unit.IsDead() || !unit.isTransparent || unit.opaqueing,
                  "a fighter attacks unseen");
            if (unit.bIsControlSide) return;
            Check(!unit.IsActing() || !Battle().playerCanOperate || Battle().GameFinished, "an enemy acts out of turn");
            // The factor (1, 0, 1) drops the height, so only a shift along the ground counts as
            // being astray.
            const engine::Vec3 astray = (unit.Owner().LocalPosition() - unit.vecOriginalPos) * engine::Vec3(1, 0, 1);
            Check(!roundBegins || unit.IsDead() || !unit.IsInState("Idle") || glm::length(astray) < 0.01f,
                  "an enemy is not at home as the round begins");
        });
    }

    template <class Visitor>
    void ForEachUnit(Visitor visit) {
        for (const bool playerSide : {true, false}) {
            for (const Ref<Character>& unit : Battle().TeamOf(playerSide)) visit(*unit);
        }
    }

    // Throws instead of using EXPECT, so a broken battle stops in the very frame, with every
    // unit's state in the text, and the caller can go on to the next seed.
    void Check(bool holds, std::string_view complaint) {
        if (holds) return;
        std::string text = fmt::format("{}: {}, finished {}, orders {}, auto {}", complaint, Standing(),
                                       Battle().GameFinished, Battle().playerCanOperate, Battle().isAutoAttack);
        ForEachUnit([&](Character& unit) {
            text += fmt::format("\n  {} in {} at speed {}, x {}: acting {}, buffered {}, locked {}, paused {}, {} used",
                                unit.Owner().Name(), unit.animPlayer->CurrentState().name, unit.GetAnimSpeed(),
                                unit.Owner().LocalPosition().x, unit.IsActing(), static_cast<int>(unit.NextAtkStatus),
                                unit.OperateLocked, unit.isPause, unit.nOperateCnt);
        });
        throw std::runtime_error(text);
    }

    engine::Random player_{0};
    int round_ = 0;
};

// TORVI_SOAK_COUNT and TORVI_SOAK_SEED give a longer run, or repeat one battle.
TEST_F(Soak, EveryBattleReachesItsEndWithoutAnError) {
    const int first = Setting("TORVI_SOAK_SEED", 1), count = Setting("TORVI_SOAK_COUNT", 8);
    std::map<int, int> ends;
    for (int seed = first; seed < first + count; ++seed) {
        EXPECT_NO_THROW(Play(seed)) << "seed " << seed;
        EXPECT_FALSE(TakeError("")) << "seed " << seed << " logged an error, which TORVI_TEST_LOG shows";
        // A battle cut short by an exception while undecided lands under 0, so the sum of won and
        // lost below then misses the count.
        if (battle) ++ends[Battle().isPlayerWin];
    }
    // A long run is read by its tally.
    fmt::print("{} battles: {} won, {} lost, {} undecided\n", count, ends[1], ends[-1], ends[0]);
    EXPECT_EQ(ends[1] + ends[-1], count);
}

// The battle with seed 4 guards the comparison: a history that did not depend on the seed would
// pass the first check alone.
TEST_F(Soak, TheSameSeedAndInputGiveTheSameBattle) {
    const std::string battle = Play(3);
    EXPECT_EQ(Play(3), battle);
    EXPECT_NE(Play(4), battle);
}

}  // namespace
}  // namespace torvi
