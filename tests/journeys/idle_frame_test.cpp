#include "story/windows/torvi_login_ui.h"
#include "support/allocation_counter.h"
#include "support/story_driver.h"

namespace torvi {
namespace {

using IdleFrames = support::StoryDriver;

// A game at rest on its menu still animates, lays out and draws every frame, all of it from memory that it already has.
TEST_F(IdleFrames, TheMenuAtRestAllocatesNothingAlsoWhenDrawn) {
    OpenMenu();
    ASSERT_TRUE(Window<TorviLoginUI>());
    StepSeconds(3);
    const auto play = [this](bool drawn) {
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            if (drawn) GetEngine().Draw();
        }
    };
    for (const bool drawn : {false, true}) {
        play(drawn);
        const std::size_t before = support::AllocationCount();
        play(drawn);
        EXPECT_EQ(support::AllocationCount(), before) << (drawn ? "drawn" : "headless");
    }
}

}  // namespace
}  // namespace torvi
