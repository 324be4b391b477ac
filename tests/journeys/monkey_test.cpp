// Taps, drags and waits at random. Any logged error fails it. For a long run:
//   TORVI_MONKEY_FRAMES=250000 TORVI_MONKEY_SEED=7 TORVI_PRESET=sanitize ./test.sh -R Monkey

#include <cstdlib>
#include <random>

#include "battle/field/battle_ground.h"
#include "engine/scene/scene.h"
#include "engine/ui/touch_area.h"
#include "framework/windows/ui_system.h"
#include "support/online_driver.h"

namespace torvi {
namespace {

int Setting(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : usual;
}

class Monkey : public support::OnlineDriver {
protected:
    /// Gives the names of the windows that it came through, and "battle" for a battle.
    std::set<std::string> Play(int usualFrames) {
        std::set<std::string> seen;
        const auto end = engine::Time().Frame() + Setting("TORVI_MONKEY_FRAMES", usualFrames);
        while (engine::Time().Frame() < end) {
            Act();
            if (const auto window = UISystem::Instance().TopWindow()) seen.insert(window->Owner().Name());
            if (engine::FindComponent<BattleGround>()) seen.insert("battle");
        }
        for (const std::string& name : seen) std::cout << "seen: " << name << '\n';
        return seen;
    }

private:
    int Below(std::size_t bound) { return static_cast<int>(random_() % bound); }
    engine::Vec2 Anywhere() { return {Below(screen.width), Below(screen.height)}; }

    /// Of a control that can be touched, if one turns up within a few draws.
    engine::Vec2 SomeControl() {
        constexpr int kDraws = 30;
        const auto areas = engine::FindComponents<engine::TouchArea>();
        for (int draw = 0; draw < kDraws && !areas.empty(); ++draw) {
            if (const auto& area = areas[Below(areas.size())]; CanTap(area)) return ScreenPositionOf(area);
        }
        return Anywhere();
    }

    void Act() {
        const int percent = Below(100);
        if (percent < 55) {
            TapAt(SomeControl());
        } else if (percent < 70) {
            TapAt(Anywhere());
        } else if (percent < 80) {
            const engine::Vec2 from = SomeControl();
            Drag(from, Anywhere());
        } else {
            Step(Below(40), kFrame * (1 + Below(4)));
        }
    }

    std::mt19937 random_{static_cast<unsigned>(Setting("TORVI_MONKEY_SEED", 1))};
};

TEST_F(Monkey, PlaysTheStory) {
    StartOnlineGame();
    EXPECT_THAT(Play(12000), ::testing::Contains("battle"));
}

TEST_F(Monkey, PlaysOnline) {
    LogIn();
    EXPECT_THAT(Play(6000), ::testing::Contains("MainUI"));
}

}  // namespace
}  // namespace torvi
