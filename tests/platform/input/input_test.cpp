/*
 * Checks how queued input becomes the per-frame state that game code reads through Input. Events
 * enter by console commands, by Enqueue or as SDL events, and take effect when the engine runs its
 * next frame, so tests alternate between sending and stepping. Down, up and typed text last one
 * frame, while held keys and buttons persist. The tests also cover touches standing in for the
 * mouse, smoothed key axes, tilt, key names and a keyboard captured away from the game.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace mw {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Splits the text at semicolons and runs each command in turn. A failed command ends only this
    // helper, not the test that called it.
    void Run(const std::string& commands) {
        for (const std::string& command : Console::SplitCommands(commands)) {
            CommandResult result = Console::Get().Execute(command);
            ASSERT_TRUE(result.ok) << command << ": " << result.message;
        }
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(InputTest, TouchCommandsGiveBeganMovedStationaryEndedInTheirFrames) {
    Run("touch down 100 200");
    engine.Frame();
    // Stops the test if there is no touch, since the lines below read touch 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    // A touch also acts as the left mouse button and sets the mouse position.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Run("touch move 130 180");
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the last frame: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -20));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 180, 0));

    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

    Run("touch up");
    engine.Frame();
    // A lifted finger stays in the list for one more frame so that its Ended phase can be seen.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    engine.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsBeganThenEnded) {
    // Three events for one finger arrive together, but a touch shows one phase a frame. The later
    // events wait their turn, so that neither the short tap nor the second touch is lost.
    Run("touch down 10 10; touch up; touch down 20 20");
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 20));
}

TEST_F(InputTest, MouseIsThePrimaryPointerWithoutTouches) {
    InputSystem& input = InputSystem::Get();
    input.Enqueue(InputEvent::Pointer(InputEvent::Kind::MouseDown, 0, Vector2(5, 6)));
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    input.Enqueue(InputEvent::Pointer(InputEvent::Kind::MouseMove, 0, Vector2(25, 6)));
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The pointer moved 20 pixels and the axis reads 2, a factor of 0.1 per pixel.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    input.Enqueue(InputEvent::Pointer(InputEvent::Kind::MouseUp, 0, Vector2(25, 6)));
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysByCodeAndName) {
    Run("key down Space");
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey("space"));
    // With no new event the key stays held, but its down state is over.
    engine.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Run("key up space");
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, BadCommandsFailWithAMessage) {
    // The message is only a part that must occur in the reply, so the rest of the wording may
    // change.
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {Case{"key down Nope", "unknown key 'Nope'"}, Case{"touch down 1 x", "not a number: 'x'"},
                          Case{"touch sideways 1 2", "usage"}, Case{"tilt 1 2", "usage"}}) {
        CommandResult result = Console::Get().Execute(c.line);
        EXPECT_FALSE(result.ok) << c.line;
        EXPECT_NE(result.message.find(c.message), std::string::npos) << c.line << ": " << result.message;
    }
}

TEST_F(InputTest, KeyAxesRiseWithSensitivityAndFallWithGravity) {
    Run("key down RightArrow");
    engine.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis climbs by 3 per second, 0.05 a frame, while the raw value is 1 at once. The 30
    // further frames would bring it to 1.55, so it is held at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Reversing snaps through zero.
    Run("key up RightArrow; key down A");
    // From 1 the axis drops straight to zero and takes its first step the other way, giving -0.05
    // instead of sliding down from 1.
    engine.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);
    Run("key up A");
    engine.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    Run("key down W");
    // Ten frames of 0.05 reach 0.5; after release the axis falls back at the same rate, to 0.45 in
    // one frame.
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);
    Run("key up W");
    engine.Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.45f, 1e-5f);
}

TEST_F(InputTest, UnknownAxisLogsAnError) {
    // Has to exist before the call whose log message it is to catch.
    LogCapture capture;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(capture.Contains("Input axis Jump is not set up"));
}

TEST_F(InputTest, TiltCommandAndTiltKeysWithoutASensor) {
    // A real sensor would supply readings of its own, and the zero expected below would not hold.
    if (InputSystem::Get().OpenAccelerometer()) GTEST_SKIP() << "this machine has an accelerometer";
    EXPECT_FALSE(InputSystem::Get().hasAccelerometer());
    EXPECT_EQ(Input::acceleration(), Vector3::zero());
    Run("tilt 0.25 -0.5 -1");
    engine.Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.25f, -0.5f, -1.0f));
    // Sets the commanded tilt back to zero first, so that the result comes from the key alone.
    Run("tilt 0 0 0; key down L");
    engine.Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(1, 0, 0));
}

TEST_F(InputTest, SdlEventsAreFlippedToABottomLeftOrigin) {
    InputSystem& input = InputSystem::Get();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    // SDL gives finger positions as fractions from the top left. In a 400 by 800 window, 0.25
    // across is x = 100, and 0.25 down is y = (1 - 0.25) * 800 = 600 from the bottom.
    input.HandleSdlEvent(finger, 400, 800);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    input.HandleSdlEvent(key, 400, 800);
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes up from touches with this id. Taking them as well would
    // count one finger twice.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    input.HandleSdlEvent(synthetic, 400, 800);
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 600));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    // Asks the input system directly, because Input::GetMouseButton also answers for touches.
    EXPECT_FALSE(input.MouseButton(0));  // the mouse copy of a finger is ignored
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST(KeyCodeTest, NamesAndShortNamesInAnyCase) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Names match in any case, and short forms work beside the full ones. Unknown or empty names
    // give None.
    for (const Case& c : {Case{"left", KeyCode::LeftArrow}, Case{"LeftArrow", KeyCode::LeftArrow},
                          Case{"ESCAPE", KeyCode::Escape}, Case{"esc", KeyCode::Escape}, Case{"a", KeyCode::A},
                          Case{"Z", KeyCode::Z}, Case{"3", KeyCode::Alpha3}, Case{"Alpha7", KeyCode::Alpha7},
                          Case{"F12", KeyCode::F12}, Case{"f1", KeyCode::F1}, Case{"left shift", KeyCode::LeftShift},
                          Case{"F13", KeyCode::None}, Case{"", KeyCode::None}, Case{"alphaX", KeyCode::None}})
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    // Each code from 1 up to Count needs a name that leads back to that same code, so a new key
    // without a name of its own fails here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        KeyCode key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

// The window's typed text reaches inputString for one frame, with Backspace and Return as
// '\b' and '\n'; a captured keyboard leaves the game's keys alone.
TEST_F(InputTest, TypedTextAndACapturedKeyboard) {
    InputSystem& input = InputSystem::Get();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The bytes are "w" and an accented letter in UTF-8, which takes two bytes. The event holds a
    // fixed-size array, so the copy is bounded by its size.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "w\xc3\xa9");
    input.HandleSdlEvent(text, 400, 800);
    Run("key down Backspace; key down Return");
    engine.Frame();
    EXPECT_EQ(Input::inputString(), "w\xc3\xa9\b\n");
    engine.Frame();
    EXPECT_EQ(Input::inputString(), "");

    Run("key down W");
    engine.Frame();
    ASSERT_TRUE(Input::GetKey("w"));
    // Takes effect at once, without a frame: the held W is released immediately.
    input.SetKeyboardCaptured(true);
    EXPECT_FALSE(Input::GetKey("w")) << "a held key is let go";
    Run("key down A; key down Escape");
    engine.Frame();
    // Escape arrives as the typed character 0x1b. The A key adds nothing, since letters come from
    // text events and not from key presses.
    EXPECT_EQ(Input::inputString(), "\x1b");
    engine.Frame();
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    input.SetKeyboardCaptured(false);
    // The press made during the capture left no held state behind, so Escape counts as newly
    // pressed although no key up was sent.
    Run("key down Escape");
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_EQ(Input::inputString(), "") << "Escape is typed only into a captured keyboard";
}

}  // namespace
}  // namespace mw
