#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/console.h"

namespace mw {

// Frames and console commands for a fixture that has an `engine` and a kFrameSeconds.
template <class Fixture>
class EngineScript {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) fixture().engine.Frame();
    }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / Fixture::kFrameSeconds + 0.5)); }

    // Runs the console command; it must succeed.
    void Exec(const std::string& command) {
        CommandResult result = Console::Get().Execute(command);
        ASSERT_TRUE(result.ok) << command << ": " << result.message;
    }

private:
    Fixture& fixture() { return static_cast<Fixture&>(*this); }
};

}  // namespace mw
