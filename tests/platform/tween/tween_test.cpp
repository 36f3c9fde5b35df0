/*
 * Drives tweens and sequences through simulated frames and compares the animated values, callbacks
 * and handle states at chosen times. Probe supplies a plain float to animate, while the transform
 * tests animate real objects through TransformTween. A test builds its tweens first, then advances
 * the engine with RunSeconds, since values move as frames run; calls such as Kill(true) and
 * Restart are checked for their immediate effect. Most expected numbers follow from linear
 * progress, so a test that needs them sets Ease::Linear over the default OutQuad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tween.h"
#include "platform/tween/tween_system.h"
#include "tween_test_fixture.h"

namespace mw {
namespace {

// A component whose value the tweens animate; it notices writes after destruction started.
class Probe : public Component {
public:
    float value = 0.0f;
    int writesWhileDestroying = 0;
    // Reads and writes value through this, so the tween must not outlive the component; SetTarget
    // ties the two together and also lets KillAll and IsTweening find the tween. The handle is
    // returned so that a test can chain further settings before the first frame.
    Tween Animate(float end, float duration) {
        return Tween::To([this] { return value; },
                         [this](float v) {
                             if (isDestroying()) ++writesWhileDestroying;
                             value = v;
                         },
                         end, duration)
            .SetTarget(this);
    }
};

class TweenBehaviourTest : public TweenTest {
protected:
    // The scene owns the object and its component, so the returned pointer is good until the
    // object is destroyed or the scene is reset.
    Probe* MakeProbe(const std::string& name = "Probe") {
        return engine.activeScene().CreateObject(name)->AddComponent<Probe>();
    }
};

TEST_F(TweenBehaviourTest, ReachesTheEndValueWithTheDefaultEase) {
    Probe* probe = MakeProbe();
    bool completed = false;
    probe->Animate(10.0f, 1.0f).OnComplete([&] { completed = true; });
    RunSeconds(0.5);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 10 is 7.5.
    EXPECT_NEAR(probe->value, 7.5f, 0.05f);  // OutQuad at half time
    EXPECT_FALSE(completed);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(probe->value, 10.0f);
    EXPECT_TRUE(completed);
    // A finished tween leaves the system by itself, unless SetAutoKill(false) keeps it as in
    // PauseRestartAndPlay.
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

TEST_F(TweenBehaviourTest, DelayAndRelative) {
    Probe* probe = MakeProbe();
    probe->value = 2.0f;
    // SetRelative makes 3 a distance, so the tween runs from 2 to 5. The delay comes on top of the
    // duration: nothing moves for 0.5 s, and 0.25 s later the value is 2 + 1.5 = 3.5.
    probe->Animate(3.0f, 0.5f).SetDelay(0.5f).SetRelative().SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(probe->value, 2.0f);
    RunSeconds(0.25);
    EXPECT_NEAR(probe->value, 3.5f, 0.05f);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(probe->value, 5.0f);
}

TEST_F(TweenBehaviourTest, SequencePlaysItsPartsInOrderOverItsTotalDuration) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    std::vector<std::string> order;
    // Builds a callback that records its name. The name is copied into the inner lambda because
    // the argument is gone by the time the callback runs.
    auto note = [&order](std::string what) { return [&order, what] { order.push_back(what); }; };
    Sequence sequence = Sequence::Create();
    // Join starts b together with a, so the pair takes the longer 0.5 s. With the 0.25 s interval
    // and the 0.5 s way back the total is 1.25 s, and the callback takes no time.
    sequence.Append(a->Animate(1.0f, 0.5f).OnComplete(note("a")))
        .Join(b->Animate(1.0f, 0.25f).OnComplete(note("b")))
        .AppendInterval(0.25f)
        .AppendCallback(note("callback"))
        .Append(a->Animate(-1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("a back")))
        .OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);

    RunSeconds(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
    EXPECT_GT(a->value, 0.0f);
    // At 0.8 s a has ended at 0.5 s, the callback has run at 0.75 s, and the last move is 0.05 s
    // old.
    RunSeconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "callback"}));
    EXPECT_FLOAT_EQ(a->value, 1.0f - 2.0f * 0.05f / 0.5f);  // the last move started from where the first ended
    RunSeconds(0.45);
    // The last part reports its completion before the sequence that contains it.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "callback", "a back", "sequence"}));
    EXPECT_FLOAT_EQ(a->value, -1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenBehaviourTest, SequenceLoopsReplayFromTheStart) {
    Probe* probe = MakeProbe();
    int callbacks = 0;
    Sequence sequence = Sequence::Create(probe);
    sequence.Append(probe->Animate(1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; });
    sequence.SetLoops(2);
    RunSeconds(0.75);
    // The second loop is 0.25 s old here. It runs from the original 0 again, not from the 1 that
    // the first loop reached, which would leave the value at 1.
    EXPECT_NEAR(probe->value, 0.5f, 0.02f);
    EXPECT_EQ(callbacks, 1);
    // The callback sits at the very end of a loop, so the end of the last loop has to run it too.
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(probe->value, 1.0f);
    EXPECT_EQ(callbacks, 2);
}

// Loops 0 and 2 play forwards, loop 1 backwards: the second part unwinds before the first,
// and the callback between them stays silent on the way back.
TEST_F(TweenBehaviourTest, SequenceYoyoLoopsPlayEveryOddLoopBackwards) {
    Probe* first = MakeProbe("First");
    Probe* second = MakeProbe("Second");
    int callbacks = 0;
    bool completed = false;
    Sequence sequence = Sequence::Create(first);
    sequence.Append(first->Animate(1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(second->Animate(1.0f, 0.5f).SetEase(Ease::Linear));
    sequence.SetLoops(3, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // The state expected after running a further runSeconds. The steps end at 0.25, 0.75, 1.25,
    // 1.75, 2.25 and 2.75 s, the quarter points of three loops of one second.
    struct Step {
        double runSeconds;
        float first, second;
        int callbacks;
    };
    const Step steps[] = {
        {0.25, 0.5f, 0.0f, 0},  // loop 0, forwards
        {0.5, 1.0f, 0.5f, 1},
        {0.5, 1.0f, 0.5f, 1},   // loop 1 at 0.25 s: backwards, the second part first
        {0.5, 0.5f, 0.0f, 1},
        {0.5, 0.5f, 0.0f, 1},   // loop 2 at 0.25 s: forwards again
        {0.5, 1.0f, 0.5f, 2},
    };
    double at = 0.0;
    for (const Step& step : steps) {
        RunSeconds(step.runSeconds);
        at += step.runSeconds;
        EXPECT_NEAR(first->value, step.first, 0.02f) << "at " << at << " s";
        EXPECT_NEAR(second->value, step.second, 0.02f) << "at " << at << " s";
        EXPECT_EQ(callbacks, step.callbacks) << "at " << at << " s";
    }
    // At 2.75 s the third loop is still running; OnComplete belongs to the whole sequence and not
    // to a single loop.
    EXPECT_FALSE(completed);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(first->value, 1.0f);
    EXPECT_FLOAT_EQ(second->value, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenBehaviourTest, DelayedCallRunsInRealTime) {
    Probe* probe = MakeProbe();
    Time::SetTimeScale(0.1f);
    bool called = false;
    Tween::DelayedCall(1.0f, [&] { called = true; }, probe);
    probe->Animate(1.0f, 1.0f).SetEase(Ease::Linear);
    // The call is due after 1 s of real time, between the two checks. By 1.05 s the scaled clock
    // has advanced 1.05 * 0.1 = 0.105 s, which is also how far the linear tween has come.
    RunSeconds(0.95);
    EXPECT_FALSE(called);
    RunSeconds(0.1);
    EXPECT_TRUE(called);
    EXPECT_NEAR(probe->value, 0.105f, 0.01f);  // the game-time tween is slowed down
}

TEST_F(TweenBehaviourTest, RealTimeTweenIgnoresTheTimeScale) {
    Probe* probe = MakeProbe();
    Time::SetTimeScale(0.0f);
    // SetUpdate(true) puts the tween on real time; on game time a scale of 0 would hold it at its
    // start.
    probe->Animate(1.0f, 0.5f).SetUpdate(true);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(probe->value, 1.0f);
}

TEST_F(TweenBehaviourTest, TweenOfADestroyedObjectStopsQuietly) {
    Probe* probe = MakeProbe();
    GameObject* object = probe->gameObject();
    bool completed = false, delayedCall = false;
    probe->Animate(1.0f, 1.0f).OnComplete([&] { completed = true; });
    Tween::DelayedCall(0.5f, [&] { delayedCall = true; }, probe);
    // No target is set here, yet this tween has to end with the object whose transform it moves.
    Tween move = TransformTween::LocalMove(object->transform(), Vector3(5, 0, 0), 1.0f);
    RunSeconds(0.25);
    float before = probe->value;
    Object::Destroy(object);
    // Destroying the object must not jump its tweens to their end values.
    EXPECT_EQ(probe->value, before);
    LogCapture log;
    // Runs well past the due times of both callbacks, so one that survived the object would show
    // up.
    RunSeconds(1.5);  // the object goes at the end of the first of these frames
    EXPECT_FALSE(completed);
    EXPECT_FALSE(delayedCall);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

TEST_F(TweenBehaviourTest, LoopTypes) {
    struct Case {
        LoopType type;
        float atHalfOfSecondLoop;
        float atEnd;
    };
    // Incremental starts each loop where the last one ended: halfway through the second it is at
    // 1.5, and after three it is at 3. Yoyo shares its numbers with Restart because the middle of
    // the way back is also 0.5 and an odd number of loops ends at the top.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f},
        {LoopType::Incremental, 1.5f, 3.0f},
        {LoopType::Yoyo, 0.5f, 1.0f},  // three loops: forward, back, forward
    };
    for (const Case& c : cases) {
        // A new probe for each case, because the last one still holds its end value.
        Probe* probe = MakeProbe();
        bool completed = false;
        probe->Animate(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { completed = true; });
        RunSeconds(1.5);
        EXPECT_NEAR(probe->value, c.atHalfOfSecondLoop, 0.02f) << static_cast<int>(c.type);
        // This reaches 2.9 s, just short of three loops of one second.
        RunSeconds(1.4);
        EXPECT_FALSE(completed);
        RunSeconds(0.1);
        EXPECT_FLOAT_EQ(probe->value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenBehaviourTest, EndlessLoopsKeepGoingUntilKilled) {
    Probe* probe = MakeProbe();
    // A loop count of -1 repeats without end; the ten seconds below cover forty loops.
    Tween tween = probe->Animate(1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    RunSeconds(10.0);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenBehaviourTest, KillWithAndWithoutComplete) {
    Probe* first = MakeProbe();
    Probe* second = MakeProbe();
    int completions = 0;
    Tween a = first->Animate(4.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween b = second->Animate(4.0f, 1.0f).OnComplete([&] { ++completions; });
    RunSeconds(0.25);
    float secondBefore = second->value;
    // Kill(true) jumps to the end value and runs OnComplete at once, without a frame in between.
    // Plain Kill leaves the value where it is and skips the callback.
    a.Kill(true);
    b.Kill();
    EXPECT_FLOAT_EQ(first->value, 4.0f);
    EXPECT_EQ(completions, 1);
    // Goes past the time at which b would have completed, had it survived.
    RunSeconds(1.0);
    EXPECT_EQ(second->value, secondBefore);
    EXPECT_EQ(completions, 1);
    a.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenBehaviourTest, KillAllOfATarget) {
    Probe* probe = MakeProbe();
    Probe* other = MakeProbe();
    probe->Animate(1.0f, 1.0f);
    probe->Animate(1.0f, 1.0f);
    Tween kept = other->Animate(1.0f, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(probe));
    // The result is the number of tweens stopped; the tween of the other probe is left alone.
    EXPECT_EQ(Tween::KillAll(probe), 2);
    EXPECT_FALSE(Tween::IsTweening(probe));
    EXPECT_TRUE(kept.IsPlaying());
}

TEST_F(TweenBehaviourTest, PauseRestartAndPlay) {
    Probe* probe = MakeProbe();
    Tween tween = probe->Animate(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    RunSeconds(0.5);
    tween.Pause();
    // Paused time does not count, so the tween still needs its remaining 0.5 s after Play.
    RunSeconds(0.5);
    EXPECT_NEAR(probe->value, 0.5f, 0.02f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(probe->value, 1.0f);
    EXPECT_TRUE(tween.IsActive());  // kept for a restart
    // Restart writes the start value straight away and sets the finished tween playing again.
    tween.Restart();
    EXPECT_FLOAT_EQ(probe->value, 0.0f);
    RunSeconds(0.25);
    EXPECT_NEAR(probe->value, 0.25f, 0.02f);
}

TEST_F(TweenBehaviourTest, OwnedTweensEndWithTheirSceneAndFreeOnesCarryOn) {
    Probe* probe = MakeProbe();
    Tween owned = probe->Animate(1.0f, 1.0f);
    float free = 0.0f;
    // This tween has no target, so no object or scene ends it. The variable it writes through the
    // references has to live until it is done.
    Tween unowned = Tween::To([&] { return free; }, [&](float v) { free = v; }, 1.0f, 1.0f);
    RunSeconds(0.25);
    engine.ResetScene("Next");
    RunSeconds(1.0);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FLOAT_EQ(free, 1.0f);
}

class TransformTweenTest : public TweenTest {
protected:
    Transform* MakeTransform(Vector3 position = Vector3::zero()) {
        Transform* t = engine.activeScene().CreateObject("Moved")->transform();
        t->SetLocalPosition(position);
        return t;
    }
};

TEST_F(TransformTweenTest, PunchesReturnToTheStart) {
    Transform* t = MakeTransform(Vector3(1, 2, 3));
    TransformTween::PunchPosition(t, Vector3(0, 1, 0), 0.5f, 4, 0.5f);
    TransformTween::PunchScale(t, Vector3(0.08f, 0.08f, 0.08f), 0.5f, 3, 1.0f);
    TransformTween::PunchRotation(t, Vector3(0, 0, 20), 0.5f);
    float farthest = 0.0f, lowest = 0.0f;
    // 29 frames end one frame short of the 0.5 s duration, so the swing is measured frame by frame
    // before the punch is over.
    for (int i = 0; i < 29; ++i) {
        engine.Frame();
        farthest = std::max(farthest, t->localPosition().y - 2.0f);
        lowest = std::min(lowest, t->localPosition().y - 2.0f);
    }
    EXPECT_GT(farthest, 0.3f);
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(lowest, -0.5f * farthest - 0.05f);  // elasticity 0.5 halves the back swing
    // Six more frames take all three punches past their end, where each has to put its start value
    // back.
    RunSeconds(0.1);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(t->localRotation(), Quaternion::identity());
}

TEST_F(TransformTweenTest, ShakeFadesBackToTheStart) {
    Transform* t = MakeTransform(Vector3(0, 1, 0));
    TransformTween::ShakePosition(t, 0.5f, Vector3(1, 1, 0), 10);
    RunSeconds(0.1);
    EXPECT_NE(t->localPosition(), Vector3(0, 1, 0));
    // The strength has no z part, so the shake must leave that axis alone.
    EXPECT_NEAR(t->localPosition().z, 0.0f, 1e-6f);
    RunSeconds(0.5);
    EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0));
}

TEST_F(TransformTweenTest, AxisMovesJumpsAndRotations) {
    Transform* label = MakeTransform(Vector3(4, 0, 1));
    Transform* unit = MakeTransform();
    Transform* wheel = MakeTransform();
    TransformTween::LocalMoveY(label, 83.0f, 1.0f);
    TransformTween::Jump(unit, Vector3(2, 0, 0), 4.0f, 1, 0.5f).SetEase(Ease::Linear);
    // A relative turn by -359 degrees goes the long way round: it passes -179.5, read back as
    // 180.5, at half time and ends at 1. Taking the shortest way would turn the wheel by a single
    // degree.
    TransformTween::LocalRotate(wheel, Vector3(0, 0, -359), 1.0f).SetRelative().SetEase(Ease::Linear);
    RunSeconds(0.25);
    EXPECT_NEAR(unit->position().y, 4.0f, 0.05f);  // top of the hop
    EXPECT_NEAR(unit->position().x, 1.0f, 0.05f);
    RunSeconds(0.25);
    EXPECT_NEAR(wheel->localEulerAngles().z, 360.0f - 179.5f, 0.5f);
    EXPECT_EQ(unit->position(), Vector3(2, 0, 0));
    RunSeconds(0.5);
    // LocalMoveY leaves x and z as they were.
    EXPECT_EQ(label->localPosition(), Vector3(4, 83, 1));
    EXPECT_NEAR(wheel->localEulerAngles().z, 1.0f, 0.01f);
}

TEST_F(TransformTweenTest, ScaleToZeroThenDestroyOnComplete) {
    Transform* t = MakeTransform();
    GameObject* object = t->gameObject();
    Ref<GameObject> ref(object);
    // Destroys the object from inside the callback of its own tween, so the tween system has to
    // cope with the target going away during an update. The Ref is already empty after the frame
    // that completes the tween.
    TransformTween::Scale(t, 0.0f, 0.5f).OnComplete([object] { Object::Destroy(object); });
    RunSeconds(0.5);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace mw
