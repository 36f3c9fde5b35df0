/*
 * Loads small scenes from JSON and checks that widgets work from data alone, above all that a
 * button's onClick entries reach methods of a game component. Load writes the text to a temporary
 * file and passes it through DataLoader, so errors come out as a real scene file would give them.
 * Clicks then arrive by three routes: the console command press, simulated touches, and a direct
 * call of OnPointerClick. The results are read from ScoreKeeper, the widgets, the count of played
 * sounds and the captured log.
 */
#include "ui_test_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/core/data_loader.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/ui/button.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"

namespace mw {

// A game-side receiver of button calls.
class ScoreKeeper : public Component {
    MW_TYPE(ScoreKeeper)
public:
    int score = 0;
    bool paused = false;
    void AddPoint() { ++score; }
    void AddPoints(int points) { score += points; }
    void Pause(bool value) { paused = value; }
    template <class R>
    static void Reflect(R& r) {
        // The strings are the names that scene data uses for the field and the methods. The three
        // methods cover a binding without an argument, one with a number and one with a truth
        // value.
        r.Field("score", &ScoreKeeper::score)
            .Method("AddPoint", &ScoreKeeper::AddPoint)
            .Method("AddPoints", &ScoreKeeper::AddPoints)
            .Method("Pause", &ScoreKeeper::Pause);
    }
};
MW_REGISTER_TYPE(ScoreKeeper);

namespace {

class ButtonBindingTest : public UiTest {
protected:
    // Writes the scene file and loads it into the test scene; the error text if it fails.
    std::string Load(const std::string& json) {
        // The process id keeps test processes that run at the same time from overwriting each
        // other's file.
        std::string path = (std::filesystem::temp_directory_path() / ("mw_ui_" + std::to_string(::getpid()) + ".json")).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(path) << json;
        try {
            DataLoader::LoadScene(*scene, engine.resources(), path);
        } catch (const DataError& e) {
            // Both ways out remove the file, so a load that fails on purpose leaves nothing
            // behind.
            std::filesystem::remove(path);
            return e.what();
        }
        std::filesystem::remove(path);
        return {};
    }
    // The button fields are pasted in as raw JSON after a comma, so they have to hold at least one
    // member and no trailing comma.
    static std::string Scene(const std::string& buttonFields, bool active = true) {
        return R"({"objects": [
            {"name": "Game", "components": [{"type": "ScoreKeeper"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 1}],
             "children": [
                {"name": "WinScreen", "active": )" + std::string(active ? "true" : "false") + R"(, "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "color": "#00000080"}],
                 "children": [
                    {"name": "NextButton", "components": [
                        {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 120]},
                        {"type": "Image", "color": [0.2, 0.6, 1]},
                        {"type": "Button", "pressedColor": "#808080", )" + buttonFields + R"(}],
                     "children": [
                        {"name": "Caption", "components": [
                            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                            {"type": "TextLabel", "text": "<b>Next</b>", "fontSize": 60, "alignment": 4}]}]}]}]}]})";
    }
    // Looked up anew on each call, so it follows scene when a test replaces it.
    ScoreKeeper* keeper() { return scene->Find("Game")->GetComponent<ScoreKeeper>(); }
};

TEST_F(ButtonBindingTest, PressClicksTheButtonAndRunsItsDataBindings) {
    ASSERT_EQ(Load(Scene(R"("onClick": [
        {"target": "Game", "component": "ScoreKeeper", "method": "AddPoint"},
        {"target": "Game", "component": "ScoreKeeper", "method": "AddPoints", "argument": 10},
        {"target": "Game", "component": "ScoreKeeper", "method": "Pause", "argument": true}])")),
              "");
    Step();
    EXPECT_TRUE(ui->IsShown("WinScreen/NextButton/Caption"));
    Step("press NextButton");
    // One press runs all the entries: AddPoint adds 1 and AddPoints adds 10.
    EXPECT_EQ(keeper()->score, 11);
    EXPECT_TRUE(keeper()->paused);
}

TEST_F(ButtonBindingTest, APointerClickRunsTheBindingsToo) {
    ASSERT_EQ(Load(Scene(R"("onClick": [{"target": "Game", "component": "ScoreKeeper", "method": "AddPoint"}])")), "");
    ui->SetScreenSize({540, 960});
    Step();
    Rect button = scene->Find("Canvas/WinScreen/NextButton")->GetComponent<RectTransform>()->screenRect();
    // At this screen size the canvas draws at half scale, so the offset of -300 becomes -150
    // pixels from the middle at 480. The centre is (270, 330), where the touch below lands.
    EXPECT_EQ(button.center(), Vector2(270, 480 - 150));
    Step("touch down 270 330");
    Step("touch up");
    EXPECT_EQ(keeper()->score, 1);
}

TEST_F(ButtonBindingTest, AClickPlaysTheButtonsClickSoundUnlessItHasNone) {
    struct Case {
        const char* fields;
        std::map<std::string, int> played;
    };
    // Each case clicks twice, once through the console and once directly, so a sound that plays
    // counts 2. A button that is not interactable stays silent on both routes.
    const Case cases[] = {
        {R"("interactable": true)", {{"button", 2}}},
        {R"("clickSound": "coin")", {{"coin", 2}}},
        {R"("clickSound": "")", {}},
        {R"("interactable": false)", {}},
    };
    for (const Case& c : cases) {
        // Resetting replaces the scene, so the fixture's pointer has to be set to the new one
        // before Load uses it.
        scene = &engine.ResetScene("Ui");
        ASSERT_EQ(Load(Scene(c.fields)), "") << c.fields;
        Step();
        AudioSystem& sound = engine.GetOrAddSystem<AudioSystem>();
        // The counts add up over the cases, so each case compares against a copy taken before its
        // own clicks.
        const std::map<std::string, int> before = sound.playedCounts();
        Console::Get().Execute("press NextButton");
        scene->Find("Canvas/WinScreen/NextButton")->GetComponent<Button>()->OnPointerClick(PointerEventData{});
        std::map<std::string, int> played = sound.playedCounts();
        for (const auto& [clip, count] : before) played[clip] -= count;
        // Subtracting leaves zero entries for clips from earlier cases; without dropping them the
        // maps would differ although nothing was played.
        std::erase_if(played, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(played, c.played) << c.fields;
    }
    auto* toggle = MakeWidget<Toggle>("Switch", MakeCanvas("Panel"), Rect(0, 0, 100, 100));
    // at() throws for a clip without an entry; the first case above has already played this one.
    const int clicks = engine.GetOrAddSystem<AudioSystem>().playedCounts().at("button");
    toggle->OnPointerClick(PointerEventData{});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(engine.GetOrAddSystem<AudioSystem>().playedCounts().at("button"), clicks + 1);
}

TEST_F(ButtonBindingTest, PressFailsClearlyWithoutAShownInteractableButton) {
    ASSERT_EQ(Load(Scene(R"("interactable": false)")), "");
    struct Case {
        const char* command;
        const char* message;
    };
    // The messages are compared in full, so a change to the wording of the command has to be made
    // here too.
    for (const Case& c : {Case{"press NextButton", "press: the button 'NextButton' is not interactable"},
                          Case{"press Caption", "press: 'Caption' has no button"},
                          Case{"press Nobody", "press: no active object named 'Nobody' in the scene"},
                          Case{"press", "usage: press NAME"}}) {
        CommandResult result = Console::Get().Execute(c.command);
        EXPECT_FALSE(result.ok) << c.command;
        EXPECT_EQ(result.message, c.message);
    }
    // Hiding the parent is enough to make the button unreachable, and the answer changes from not
    // interactable to not found.
    scene->Find("WinScreen", true)->SetActive(false);
    EXPECT_EQ(Console::Get().Execute("press NextButton").message, "press: no active object named 'NextButton' in the scene");
}

TEST_F(ButtonBindingTest, BadBindingsAreLoadErrorsNamingTheField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // The component type and the method are checked while loading, and whether an argument is
    // given decides which methods fit: AddPoint exists, but not with an argument.
    for (const Case& c : {
             Case{R"("onClick": [{"target": "Game", "component": "Nope", "method": "AddPoint"}])",
                  "no component type named 'Nope'"},
             Case{R"("onClick": [{"target": "Game", "component": "ScoreKeeper", "method": "Fly"}])",
                  "ScoreKeeper has no method 'Fly' without an argument"},
             Case{R"("onClick": [{"target": "Game", "component": "ScoreKeeper", "method": "AddPoint", "argument": 1}])",
                  "ScoreKeeper has no method 'AddPoint' taking an argument"},
             Case{R"("onClick": [{"component": "ScoreKeeper", "method": "AddPoint"}])", "expected the string \"target\""},
             Case{R"("onClick": [{"target": "Game", "component": "ScoreKeeper", "method": "AddPoint", "when": 1}])",
                  "unknown key \"when\""},
         }) {
        std::string error = Load(Scene(c.fields));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The message also has to lead to the place in the data, by field and by object.
        EXPECT_NE(error.find("onClick"), std::string::npos) << error;
        EXPECT_NE(error.find("NextButton"), std::string::npos) << error;
    }
}

TEST_F(ButtonBindingTest, AMissingTargetAtClickTimeIsLoggedNamingTheButton) {
    // The load succeeds although nothing is called Gone: the target is looked up by name at the
    // click, so it may be missing until then.
    ASSERT_EQ(Load(Scene(R"("onClick": [{"target": "Gone", "component": "ScoreKeeper", "method": "AddPoint"}])")), "");
    LogCapture capture;
    Step("press NextButton");
    EXPECT_TRUE(capture.Contains("Button 'NextButton': no object 'Gone' for ScoreKeeper.AddPoint"));
}

TEST_F(ButtonBindingTest, WidgetFieldsComeFromData) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
        {"name": "Health", "components": [
            {"type": "RectTransform", "sizeDelta": [300, 40]},
            {"type": "Slider", "minValue": 0, "maxValue": 5, "value": 7, "wholeNumbers": true, "fillRect": "Canvas/Health/Fill"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": 1, "fillAmount": 0.5}]}]},
        {"name": "Sound", "components": [{"type": "Toggle", "isOn": false, "graphic": "Canvas/Sound/Check"}],
         "children": [{"name": "Check", "components": [{"type": "Image"}]}]}]}]})"),
              "");
    auto* slider = scene->Find("Canvas/Health")->GetComponent<Slider>();
    // The 7 from the data is limited to maxValue, and 5 of 5 stretches the fill to the full width.
    // The fillRect path names a child that comes later in the same data.
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    auto* toggle = scene->Find("Canvas/Sound")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // The check mark is inactive while the toggle is off, so this lookup passes true, unlike the
    // one after the click.
    EXPECT_FALSE(scene->Find("Canvas/Sound/Check", true)->activeSelf());
    EXPECT_FALSE(Console::Get().Execute("press Sound").ok);  // a toggle is not a button
    EXPECT_FALSE(toggle->isOn());
    toggle->OnPointerClick({});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(scene->Find("Canvas/Sound/Check")->activeSelf());
}

TEST_F(ButtonBindingTest, AFloatingJoystickFromData) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stick", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [1, 1, 1, 0]},
            {"type": "FloatingJoystick", "background": "Canvas/Stick/Back", "handle": "Canvas/Stick/Back/Knob", "deadZone": 0.1}],
         "children": [{"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}],
                       "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"}]}]}]}]}]})"),
              "");
    Step();
    // The background stays hidden until a finger is down.
    EXPECT_FALSE(ui->IsShown("Back"));
    Step("touch down 300 300");
    Step("touch move 300 400");
    auto* stick = scene->Find("Canvas/Stick")->GetComponent<FloatingJoystick>();
    // Moving straight up by 100 gives a full upward direction, and lifting the finger sets it back
    // to zero.
    EXPECT_EQ(stick->Direction(), Vector2(0, 1));
    EXPECT_TRUE(ui->IsShown("Stick/Back/Knob"));
    Step("touch up");
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

TEST_F(ButtonBindingTest, AMissingSpriteIsALoadError) {
    std::string error = Load(R"({"objects": [{"name": "Icon", "components": [{"type": "Image", "sprite": "no/such"}]}]})");
    // The sprite name is turned into a path below textures with .png added, and the error gives
    // that path as well as the field.
    EXPECT_NE(error.find("textures/no/such.png"), std::string::npos) << error;
    EXPECT_NE(error.find("sprite"), std::string::npos) << error;
}

}  // namespace
}  // namespace mw
