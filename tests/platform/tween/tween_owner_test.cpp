/*
 * Runs one tween and one delayed call for each owner state and checks that both finish, except
 * when the owner is being destroyed.
 */
#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "tests/support/owner_state.h"
#include "tween_test_fixture.h"

namespace mw {
namespace {

class Owner : public Component {};

// Tweens and delayed calls run on, whatever their owner's object does, until its Destroy.
TEST_F(TweenTest, TweensAndDelayedCallsStopOnlyWhenTheirOwnerIsDestroyed) {
    for (OwnerState state : kOwnerStates) {
        SCOPED_TRACE(Name(state));
        auto* owner = engine.activeScene().CreateObject("Owner")->AddComponent<Owner>();
        float value = 0;
        bool called = false;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetTarget(owner);
        Tween::DelayedCall(0.25f, [&] { called = true; }, owner);
        // Stops at 0.1 s, before the call at 0.25 s and the tween's end at 0.5 s, so both are
        // still pending when the state changes.
        RunSeconds(0.1);
        Put(*owner, state);
        float before = value;
        RunSeconds(0.5);
        bool runs = state != OwnerState::Destroying;
        EXPECT_EQ(called, runs);
        EXPECT_EQ(value, runs ? 1.0f : before);
        if (runs) Object::Destroy(owner->gameObject());
        RunSeconds(0.1);
    }
}

}  // namespace
}  // namespace mw
