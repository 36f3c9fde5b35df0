/*
 * Tests the tween component that is set up from data, both through JSON fields and by setting its
 * members in code. A typical test builds an object in the active scene, advances the engine by
 * frames and compares the animated property at chosen times. Colours go through PropertyBindings,
 * which links a name to functions that find, read and write a component. The last test leaves the
 * component aside and drives the static Time settings through a sequence.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/property_bindings.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_animation.h"
#include "tween_test_fixture.h"

namespace mw {
namespace {

// Stands for an image whose colour the render library would bind.
class Tint : public Component {
public:
    Color color = Color::white();
};

class TweenAnimationTest : public TweenTest {
protected:
    // Fills the component through ReadRecord, the way a data file would. A bad field throws a
    // DataError out of here, and "label.json" is the file name it reports.
    TweenAnimation* MakeAnimation(const Json& fields) {
        GameObject* object = engine.activeScene().CreateObject("Label");
        auto* animation = object->AddComponent<TweenAnimation>();
        LoadContext context("label.json", nullptr);
        ReadRecord(animation, animation->type(), fields, context);
        return animation;
    }
};

TEST_F(TweenAnimationTest, PunchRestartedByCodeAlwaysEndsAtTheStart) {
    TweenAnimation* punch = MakeAnimation(
        {{"animationType", "PunchScale"}, {"endValue", {0.3, 0.3, 0.3}}, {"duration", 0.4}, {"autoPlay", false}});
    Transform* t = punch->transform();
    RunSeconds(0.2);
    EXPECT_EQ(t->localScale(), Vector3::one());  // not played yet
    punch->DORestart();
    RunSeconds(0.1);
    EXPECT_NE(t->localScale(), Vector3::one());
    // The scale is away from one at this moment. If the restart took it as the new starting point,
    // the punch would end off the original scale.
    punch->DORestart();  // in the middle of the punch
    RunSeconds(0.05);
    punch->Restart();
    // Longer than the 0.4 s duration, so the last restart runs to its end.
    RunSeconds(0.5);
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_TRUE(punch->tween().IsComplete());
}

TEST_F(TweenAnimationTest, AutoPlayLoopsAndColourThroughABinding) {
    // The first function finds the component on the object and the other two cast it back to Tint.
    // The casts hold because they are given what the first one returned.
    PropertyBindings<Color>::Register(
        "Tint.color", {[](GameObject& o) -> Component* { return o.GetComponent<Tint>(); },
                       [](Component& c) { return static_cast<Tint&>(c).color; },
                       [](Component& c, Color v) { static_cast<Tint&>(c).color = v; }});
    GameObject* object = engine.activeScene().CreateObject("Boss");
    Tint* tint = object->AddComponent<Tint>();
    auto* flash = object->AddComponent<TweenAnimation>();
    // The fields are set after AddComponent and still take effect, so they must be in place before
    // the first frame runs.
    flash->animationType = TweenAnimationType::Color;
    flash->colorProperty = "Tint.color";
    flash->endColor = Color::red();
    flash->duration = 0.2f;
    flash->easeType = Ease::Linear;
    flash->loops = 2;
    flash->loopType = LoopType::Yoyo;
    RunSeconds(0.1);
    // Green goes from 1 in white to 0 in red, so halfway through the first 0.2 s it is 0.5.
    EXPECT_NEAR(tint->color.g, 0.5f, 0.05f);
    RunSeconds(0.1);
    EXPECT_EQ(tint->color, Color::red());
    RunSeconds(0.2);
    // The second loop of a Yoyo runs backwards, so two loops end on the starting colour.
    EXPECT_EQ(tint->color, Color::white());
}

TEST_F(TweenAnimationTest, MissingColourPropertyIsReportedOnce) {
    LogCapture log;
    GameObject* object = engine.activeScene().CreateObject("Plain");
    auto* flash = object->AddComponent<TweenAnimation>();
    flash->animationType = TweenAnimationType::Color;
    flash->colorProperty = "Nothing.color";
    RunSeconds(0.1);
    // Restarting after several frames gives the component another chance to report the missing
    // property; the total must stay at one.
    flash->DORestart();
    EXPECT_EQ(log.Count(LogLevel::Error, "[Plain] TweenAnimation: no colour property 'Nothing.color'"), 1);
}

TEST_F(TweenAnimationTest, BadFieldsNameTheFileAndTheField) {
    try {
        MakeAnimation({{"animationType", "Wobble"}});
        FAIL() << "an unknown animation type was accepted";
    } catch (const DataError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("label.json"), std::string::npos) << message;
        EXPECT_NE(message.find("animationType"), std::string::npos) << message;
        // PunchScale is not in the input, so finding it shows that the message lists accepted
        // names.
        EXPECT_NE(message.find("PunchScale"), std::string::npos) << message;
    }
}

// Time scale and physics step animated together in real time, as a slow motion does.
TEST_F(TweenAnimationTest, TimeScaleSequenceInRealTime) {
    Sequence slow = Sequence::Create();
    slow.Append(Tween::To([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(v); }, 0.2f, 0.5f))
        .Join(Tween::To([] { return Time::fixedDeltaTime() / 0.02f; },
                        [](float v) { Time::SetFixedDeltaTime(v * 0.02f); }, 0.2f, 0.5f))
        .SetUpdate(true);
    // Runs in real time; in game time the sequence would slow itself down as it lowers the time
    // scale. The physics step is animated as a ratio to 0.02, so both tweens go to 0.2 and the
    // ratio between step and scale is kept.
    float previousStep = Time::fixedDeltaTime();
    for (int i = 0; i < 30; ++i) {
        engine.Frame();
        // The step may only shrink from frame to frame; 1e-7 allows for float rounding.
        EXPECT_LE(Time::fixedDeltaTime(), previousStep + 1e-7f);
        previousStep = Time::fixedDeltaTime();
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // 0.2 * 0.02 = 0.004.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
}

}  // namespace
}  // namespace mw
