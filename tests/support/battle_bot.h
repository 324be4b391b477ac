#pragma once

#include <functional>
#include <optional>

#include "support/driver.h"

namespace torvi {
class BattleGround;
class BattleResult;
class Character;
}  // namespace torvi

namespace support {

/// How well a `BattleBot` plays.
struct PlayStyle {
    const char* name;
    /// Seconds from one touch to the next.
    double pause;
    /// Sends the whole party in at once, rather than one member after the other.
    bool attacksTogether;
    bool usesSkills;
    bool spendsPoints;
};

inline constexpr PlayStyle kCareless{"careless", 1.6, false, false, false};
inline constexpr PlayStyle kSteady{"steady", 0.5, false, true, true};
inline constexpr PlayStyle kExpert{"expert", 0.15, true, true, true};

struct BattleReport {
    bool won = false;
    int rounds = 0;
    int score = 0;
    int grade = 0;  ///< from 1 for D to 5 for S; 0 after a defeat
    float seconds = 0;
    /// The share of the party's HP that is left.
    float health = 0;
};

/// Plays the battle that is on screen as a person does: it looks at the party, and touches the HUD.
class BattleBot {
public:
    BattleBot(Driver& driver, PlayStyle style) : driver_(driver), style_(style) {}

    /// Waits for the battle, and plays until it is won or lost. It closes the tutorial's pictures as they come.
    BattleReport Fight();
    /// The same, for a battle that ends without the victory or defeat panel: it stops at the deciding death.
    BattleReport FightUntilDecided();
    /// After a defeat: takes the battle's continue, and plays on.
    BattleReport FightOn();
    /// On the victory panel: waits for the recovery, then revives, heals and raises levels as far as the points go.
    void SpendPoints();
    /// Taps a control of a panel once it can be reached.
    void Press(const UiTarget& control);

private:
    BattleReport Play(const std::function<bool()>& over);
    void Wait(double seconds);
    void CloseGuide();
    engine::Ref<torvi::Character> NextToOrder();
    void Order(torvi::Character& member);
    std::optional<int> BestReward() const;
    torvi::BattleResult& Result() const;

    Driver& driver_;
    PlayStyle style_;
    engine::Ref<torvi::BattleGround> battle_;
    std::size_t turn_ = 0;
};

}  // namespace support
