/*
 * Puts an animated component into each owner state in turn and counts how often one engine frame
 * advances it: once when it is callable, otherwise not at all.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_world.h"
#include "platform/core/engine.h"
#include "tests/support/owner_state.h"

namespace mw {
namespace {

// Kept outside the component, so it can be read whatever has become of that.
int advances = 0;

class CountingAnimation : public AnimatedComponent {
public:
    void AdvanceAnimation(float) override { ++advances; }
};

TEST(AnimationPassTest, AdvancesOnlyComponentsThatMayBeCalled) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    for (OwnerState state : kOwnerStates) {
        SCOPED_TRACE(Name(state));
        auto* animation = engine.activeScene().CreateObject("Animated")->AddComponent<CountingAnimation>();
        engine.Frame();
        Put(*animation, state);
        // Drops the advances of the frame that settled the new object.
        advances = 0;
        engine.Frame();
        EXPECT_EQ(advances, state == OwnerState::Callable ? 1 : 0);
        if (state != OwnerState::Destroying) Object::Destroy(animation->gameObject());
        engine.Frame();
    }
}

}  // namespace
}  // namespace mw
