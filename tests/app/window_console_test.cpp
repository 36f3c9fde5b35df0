/*
 * Drives the window's console inside a headless engine, with text and keys queued as input and a
 * frame run after each. The tests follow a line from the opening backquote to its answer, and the
 * keyboard as it passes between console and game.
 */
#include <gtest/gtest.h>

#include "app/window_console.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace mw {
namespace {

// The window's console, driven by typed text as the window delivers it.
class WindowConsoleTest : public ::testing::Test {
protected:
    WindowConsoleTest() : console(engine.AddSystem<WindowConsole>()) { UiSystem::Get().SetScreenSize({540, 960}); }
    void Type(const std::string& text) {
        InputSystem::Get().EnqueueText(text);
        engine.Frame();
    }
    void Key(const std::string& name) {
        // Down and up get a frame each, so the press is seen before the release.
        Console::Get().Execute("key down " + name);
        engine.Frame();
        Console::Get().Execute("key up " + name);
        engine.Frame();
    }

    // Must stay declared before the reference below, which is bound to a system this engine
    // creates.
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    WindowConsole& console;
};

TEST_F(WindowConsoleTest, BackquoteOpensAPromptThatRunsConsoleCommands) {
    EXPECT_FALSE(console.isOpen());
    // The backquote and the text arrive in one frame; the stray x is there for Backspace to
    // remove.
    Type("`timescale 0.5x");
    ASSERT_TRUE(console.isOpen());
    EXPECT_TRUE(InputSystem::Get().keyboardCaptured());
    EXPECT_FALSE(console.drawList().vertices().empty()) << "the prompt is drawn";
    Key("Backspace");
    EXPECT_EQ(console.line(), "timescale 0.5");
    Key("Return");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(console.answer(), "ok: timescale 0.5");
    EXPECT_TRUE(console.isOpen()) << "open for the next command";

    Type("warp 9");
    Key("Return");
    EXPECT_EQ(console.answer().rfind("error: ", 0), 0u) << console.answer();
    EXPECT_FALSE(engine.quitRequested()) << "a mistake typed in the window ends nothing";
}

TEST_F(WindowConsoleTest, EscapeClosesItAndGivesTheKeysBackToTheGame) {
    Type("`");
    // W goes down while the console holds the keyboard, so the game must not see it.
    Console::Get().Execute("key down W");
    engine.Frame();
    EXPECT_FALSE(Input::GetKey("w")) << "typing does not ride";
    Key("Escape");
    EXPECT_FALSE(console.isOpen());
    EXPECT_FALSE(InputSystem::Get().keyboardCaptured());
    EXPECT_TRUE(console.drawList().vertices().empty());
    Console::Get().Execute("key down P");
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyDown("p"));
    Type("`");
    Type("`");
    EXPECT_FALSE(console.isOpen()) << "` closes it too";
}

}  // namespace
}  // namespace mw
