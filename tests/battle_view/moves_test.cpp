/*
 * Plays whole battles through the driver and checks what came of each move. A test starts a
 * battle, begins an attack or lets the enemy choose one, then hands both figures to
 * ExpectEveryHitToLand, which polls the running effects until the move is over. Other tests here
 * watch the time scale, the fading of a second enemy and the space between three winged monsters.
 * PartyMoves and MonsterMoves are one fixture under two names, so each can have its own list of
 * ids; the TEST_F cases on Moves have no parameter and must not call GetParam.
 */
#include "battle/hits/hit_collider.h"
#include "battle_view/camera/feature_action_controller.h"
#include "battle_view/camera/time_line_entity.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect_manager.h"
#include "data/tables/battle_tables.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_input.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using engine::Ref;

// Enough for the target to outlast a run of several attacks, so the battle does not end between
// two of them.
constexpr int kEndlessHealth = 1'000'000;

/// Plays the shipped moves in a real battle: a volume that is too short, too early or too far misses without a word.
class Moves : public support::BattleDriver, public testing::WithParamInterface<int> {
protected:
    /// Follows a fighter's move until it is over. Every hit that its effects allow must land, on the screen.
    void ExpectEveryHitToLand(Character& fighter, Character& target) {
        // The command is read only after the attacking flag is up, and its AnimId then picks out
        // the effects of this move by prefix.
        WaitUntil("the move starts", [&] { return fighter.isAttackingState; });
        const std::string move = engine::Require(fighter.currentBattleCommand, "the command").AnimId;
        const int hpBefore = target.data()->CurrentHP;
        // Hits still owed, keyed by the path of the volume's node. Each poll overwrites the entry,
        // so the last value seen stays after the effect has left the list. A volume with hitCount
        // 3 and currentHitCount 1 leaves 2 here, and only 0 passes.
        std::map<std::string, int> missing;
        WaitUntil(
            move + " is over",
            [&] {
                bool flying = false;
                for (const Ref<BattleEffect>& effect : EffectManager::Instance()->battleEffects) {
                    if (!effect || !effect->Id().starts_with(move)) continue;
                    // A projectile goes with its hit, so one that is gone has landed.
                    if (effect->effectType == EffectType::FlyingItem) {
                        // A projectile keeps the wait going even when the fighter has already left
                        // its attacking state; its volumes are not entered in the map.
                        flying = true;
                        continue;
                    }
                    for (const Ref<HitCollider>& volume : effect->colliders) {
                        missing[volume->Owner().Path()] = volume->hitCount - volume->currentHitCount;
                    }
                }
                return !fighter.isAttackingState && !flying;
            },
            600);

        // This also catches a move whose volumes were never seen: the map would then be empty, and
        // Each accepts an empty map.
        EXPECT_LT(target.data()->CurrentHP, hpBefore) << move;
        EXPECT_THAT(missing, testing::Each(testing::Pair(testing::_, 0)));
        for (const Character* unit : {&fighter, &target}) {
            // Both figures are looked up once the move is over, so this judges where they and the
            // camera end up, not the frames in between.
            const engine::Vec3 seen = Battle().battleCamera->WorldToViewport(unit->getBipBonePosOfCurState());
            EXPECT_TRUE((engine::Rect{0.02f, 0.2f, 0.96f, 0.72f}).Contains(seen))
                << move << ": " << unit->Owner().Name();
        }
    }
};

using PartyMoves = Moves;
using MonsterMoves = Moves;

TEST_P(PartyMoves, AllLandOnSmallLowAndHugeMonsters) {
    for (const int monster : {101, 103, 202}) {
        Restart();
        StartGame("Bare");
        StartBattle({.party = {GetParam()}, .enemyList = fmt::format("1_1:{}_1", monster)});
        Character& member = Member(0);
        // One fewer than the commands, so five commands give four attacks in the loop. The skill
        // is cast separately afterwards.
        const int attacks = std::ssize(member.commands) - 1;
        SetHealth(Enemy(0), kEndlessHealth);
        member.data()->GrantOperations(attacks);
        for (int attack = 0; attack < attacks; ++attack) {
            member.BeginAttack(false);
            ExpectEveryHitToLand(member, Enemy(0));
        }
        // Clears what the loop left in the attack counter and sets SP to exactly the cost, so the
        // cast does not depend on what the attacks earned.
        member.nAttackCnt = 0;
        member.data()->CurrentSP = Character::kSkillCost;
        member.BeginSkillCast(false);
        ExpectEveryHitToLand(member, Enemy(0));
    }
}

TEST_P(PartyMoves, TheSkillHasACinematicAndItsLastBlowHoldsTheMoment) {
    StartBattle({.party = {GetParam()}, .enemyList = "1_1:202_1"});
    SetHealth(Enemy(0), kEndlessHealth);
    Member(0).data()->CurrentSP = Character::kSkillCost;
    Member(0).BeginSkillCast(false);
    WaitUntil(
        "the cinematic plays",
        [] {
            return std::ranges::any_of(FeatureActionController::Instance()->timelineDic,
                                       [](const auto& entry) { return entry.second && entry.second->isPlay; });
        },
        600);
    // The order of the waits matters. A scale of 1 is also the normal state, so the last wait
    // proves a recovery only because a slowdown has been seen first.
    WaitUntil(
        "the game slows", [] { return engine::Time().Scale() < 1; }, 900);
    WaitUntil(
        "it is back at full speed", [] { return engine::Time().Scale() == 1; }, 120);
}

TEST_P(MonsterMoves, AllLand) {
    StartBattle({.party = {1010}, .enemyList = fmt::format("1_1:{}_1", GetParam())});
    // A reference, so the edits below change the monster's own record and not a copy. With the
    // special attack blank and normalAttack replaced on each pass, the enemy's next turn plays the
    // command under test.
    MonsterInfo& row = *MonsterMgr::GetInfoById(GetParam());
    row.specialAttack = "";
    SetHealth(Member(0), kEndlessHealth);
    for (const auto& command : Enemy(0).commands) {
        if (command->CommandId.empty()) continue;
        row.normalAttack = command->CommandId;
        // No attack is begun by hand here: the countdown is reset after the new command is in
        // place, and the helper then waits for the enemy to start.
        Battle().resetCountDownStatus();
        ExpectEveryHitToLand(Enemy(0), Member(0));
        // Lets the turn finish before the next pass swaps the command again.
        WaitForOrders();
    }
}

TEST_F(Moves, BystandersComeBackAfterAnAttackMadeFromHome) {
    StartBattle({.party = {1011}, .enemyList = "1_1:101_1|101_1"});
    Member(0).BeginAttack(false);
    // Full opacity is awaited only after alpha has reached exactly 0; otherwise the second wait
    // could pass before anything had faded.
    WaitUntil("the bystander has faded", [this] { return Enemy(1).currentAlphaValue == 0; });
    WaitUntil(
        "it is back", [this] { return Enemy(1).currentAlphaValue == 1; }, 120);
}

constexpr std::string_view kMothChest = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
constexpr std::string_view kMothWings[] = {"wing.R", "wing.L", "hindwing.R", "hindwing.L"};

/// The box of what is drawn of a figure, or of the parts of it that follow these nodes.
std::optional<engine::Bounds> DrawnBoundsOf(const Character& unit, std::span<const std::string_view> nodes = {}) {
    const auto& model = engine::Require(unit.Owner().Get<engine::MeshRenderer>(), "the figure's model");
    std::optional<engine::Bounds> total;
    const auto grow = [&total](const std::optional<engine::Bounds>& part) {
        if (!part) return;
        // The first part becomes the box, and including its own corners right after changes
        // nothing. Later parts widen it. If no part is drawn, the result stays empty.
        if (!total) total = part;
        total->Include(part->min);
        total->Include(part->max);
    };
    // Without node names the whole model counts and the loop below has nothing to do; with names,
    // only those nodes under the chest do.
    if (nodes.empty()) grow(model.DrawnBounds());
    for (const std::string_view name : nodes) {
        grow(model.DrawnBoundsOf(engine::Require(unit.Owner().Find(fmt::format("{}/{}", kMothChest, name)), name)));
    }
    return total;
}

/// How far apart two boxes are along the axis on which they are furthest apart; below 0 when they overlap.
float Apart(engine::Vec2 minA, engine::Vec2 maxA, engine::Vec2 minB, engine::Vec2 maxB) {
    // Of the four differences, the largest is the gap. With A from 0 to 2 and B from 3 to 5 in x,
    // and both from 0 to 1 in y, they are -5, 1, -1 and -1, so the result is 1. Boxes that just
    // touch give 0, which the test below refuses.
    return std::max({minA.x - maxB.x, minB.x - maxA.x, minA.y - maxB.y, minB.y - maxA.y});
}

TEST_F(Moves, ThreeMothlingsInEitherFormationKeepTheirWingsClearOfEachOther) {
    constexpr std::pair<int, int> kScreens[] = {{1024, 768}, {1280, 720}, {1680, 720}};
    for (const int formation : {1, 0}) {
        Restart();
        StartGame("Bare");
        StartBattle({.stageId = 8, .enemyList = fmt::format("1_{}:102_1|102_1|102_1", formation)});
        for (const auto& [width, height] : kScreens) {
            // The same battle is resized rather than restarted, so the formation is seen at 4:3,
            // 16:9 and 21:9 in turn.
            Resize(width, height);
            // Over more than a whole beat of the wings.
            for (int frame = 0; frame < 30; ++frame) {
                Step();
                const engine::View view(engine::Require(engine::UiCameraOf(Enemy(0).Owner()), "a camera that sees it"));
                for (int a = 0; a < 3; ++a) {
                    // Starting at a + 1 takes each pair once: 0 and 1, 0 and 2, 1 and 2.
                    for (int b = a + 1; b < 3; ++b) {
                        const std::string where = fmt::format("formation {}, Mothlings {} and {}, {}x{}, frame {}",
                                                              formation, a, b, width, height, frame);
                        const engine::Bounds p = *DrawnBoundsOf(Enemy(a)), q = *DrawnBoundsOf(Enemy(b));
                        // Only x and z are compared, so height cannot excuse an overlap: one
                        // figure above another still fails.
                        EXPECT_GT(Apart({p.min.x, p.min.z}, {p.max.x, p.max.z}, {q.min.x, q.min.z}, {q.max.x, q.max.z}),
                                  0)
                            << where;
                        // On the screen only the wings must stay apart; the bodies are left out of
                        // these boxes.
                        const engine::Rect wingsA = view.PixelsOf(*DrawnBoundsOf(Enemy(a), kMothWings));
                        const engine::Rect wingsB = view.PixelsOf(*DrawnBoundsOf(Enemy(b), kMothWings));
                        EXPECT_GT(Apart(wingsA.Min(), wingsA.Max(), wingsB.Min(), wingsB.Max()), 0)
                            << where << " on the screen";
                    }
                }
            }
            Screenshot(fmt::format("mothlings_formation_{}_{}", formation, width));
        }
    }
}

// Each id runs both PartyMoves tests, which makes eight cases from four ids.
INSTANTIATE_TEST_SUITE_P(Shipped, PartyMoves, testing::Values(1010, 1009, 1011, 2));
INSTANTIATE_TEST_SUITE_P(Shipped, MonsterMoves, testing::Values(101, 102, 103, 104, 105, 106, 201, 202));

}  // namespace
}  // namespace torvi
