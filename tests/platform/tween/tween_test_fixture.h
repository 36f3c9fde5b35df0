#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace mw {

// An engine on the simulated clock (60 frames a second) with helpers to run it.
class TweenTest : public ::testing::Test {
protected:
    void RunSeconds(double seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 7, MW_TEST_ASSET_DIR}};
};

}  // namespace mw
