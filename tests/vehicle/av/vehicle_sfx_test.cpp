/*
 * Checks the sounds a vehicle makes apart from its engine: rolling and skidding wheels, impacts,
 * scrapes, suspension knocks and breaking glass, plus the listener it carries while in use. The
 * tests feed grounds, slips, speeds and collisions to the component directly and then read its
 * sources or count the clips played. Fades, pauses between sounds and the visibility check depend
 * on time, so the frames run between two steps of a test are part of what it checks.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/physics/rigidbody.h"
#include "tests/vehicle/av/car_sound_fixture.h"
#include "vehicle/sim/ground_config.h"
#include "vehicle/sim/wheel.h"

namespace mw {
namespace {

// Wheel sounds for asphalt and sand; the per-frame and per-step sound work is called by hand, so the
// speed, slips, grounds and suspension travel the test sets are what it reads.
class VehicleSfxTest : public CarSoundFixture {
protected:
    void SetUp() override {
        CarSoundFixture::SetUp();
        asphalt.GroundType = GroundType::Asphalt;
        sand.GroundType = GroundType::Sand;
        gravel.GroundType = GroundType::Gravel;
    }

    static VehicleSFX::GroundSound Loops(GroundType type, const char* idle, const char* slip) {
        VehicleSFX::GroundSound sound;
        sound.GroundType = type;
        sound.IdleGroundClip = idle;
        sound.SlipGroundClip = slip;
        return sound;
    }
    // The roll clip of the asphalt entry is the one the fixture's reference source already holds,
    // which ties that source to asphalt; the entry also comes first, making it the fallback for
    // grounds without one.
    static void TwoGrounds(CarSFX& sfx) {
        sfx.GroundSounds = {Loops(GroundType::Asphalt, "wheel_roll", "wheel_skid"), Loops(GroundType::Sand, "knock", "scrape")};
    }

    void Wheels(const GroundConfig& ground, float slip) {
        for (const Ref<Wheel>& wheel : car->Wheels) {
            wheel->SetCurrentGroundConfig(&ground);
            wheel->SlipNormalized = slip;
        }
    }
    // Frames of wheel sound at a speed (the set-up frame's length, 0.02 s, each).
    void Roll(float speed, int frames = 300) {
        // No engine frame runs in between, so the simulation cannot overwrite the speed. The
        // default 300 calls stand for 6 s, enough for a volume to settle within the 1e-4 the tests
        // allow.
        for (int i = 0; i < frames; ++i) {
            car->CurrentSpeed = speed;
            sfx->Update();
        }
    }
    const VehicleSFX::GroundSound& SoundOf(GroundType type) const { return sfx->WheelSounds().at(type); }

    Collision Hit(float strength, int layer = 0) {
        GameObject* wall = scene().CreateObject("Wall");
        wall->SetLayer(layer);
        Collision collision;
        collision.gameObject = wall;
        collision.relativeVelocity = Vector3(strength, 0, 0);
        return collision;
    }

    GroundConfig asphalt, sand, gravel;
};

TEST_F(VehicleSfxTest, WheelsRollBySpeedAndSkidPastNineTenthsOfSlip) {
    MakeSoundCar(TwoGrounds);
    ASSERT_EQ(sfx->WheelSounds().size(), 1u) << "the reference's clip names the asphalt entry";
    AudioSource& asphaltSource = *SoundOf(GroundType::Asphalt).Source;
    EXPECT_EQ(&asphaltSource, sfx->WheelsEffectSourceRef.get());

    Wheels(asphalt, 0.85f);
    Roll(15.0f);
    EXPECT_EQ(asphaltSource.clip, "wheel_roll");
    EXPECT_NEAR(asphaltSource.volume, 0.5f, 1e-4) << "half of the full-volume speed, 30 m/s";
    EXPECT_NEAR(asphaltSource.pitch, 0.95f, 1e-4);
    EXPECT_TRUE(asphaltSource.isPlaying());

    Wheels(asphalt, 0.95f);
    Roll(15.0f);
    EXPECT_EQ(asphaltSource.clip, "wheel_skid");
    EXPECT_NEAR(asphaltSource.volume, 0.45f, 1e-4);
    EXPECT_TRUE(asphaltSource.isPlaying());

    Roll(0.0f, 1000);
    EXPECT_FALSE(asphaltSource.isPlaying()) << "faded out at rest";
}

// Sand is met twice with gravel in between; reusing the first sand voice keeps the total at three:
// asphalt from the reference, sand and gravel. Five calls per ground are only 0.1 s, so gravel is
// still fading when its volume is compared.
TEST_F(VehicleSfxTest, EachGroundMetGetsOneVoiceOfItsOwnEntryOrTheFirst) {
    MakeSoundCar(TwoGrounds);
    Wheels(sand, 0.0f);
    Roll(15.0f, 5);
    Wheels(gravel, 0.0f);
    Roll(15.0f, 5);
    Wheels(sand, 0.0f);
    Roll(15.0f, 5);
    EXPECT_EQ(sfx->WheelSounds().size(), 3u);
    EXPECT_EQ(SoundOf(GroundType::Sand).Source->clip, "knock");
    EXPECT_EQ(SoundOf(GroundType::Gravel).Source->clip, "wheel_roll") << "no gravel entry: the first one's clips";
    EXPECT_EQ(sfx->WheelsEffectSourceRef->gameObject()->GetComponents<AudioSource>().size(), 3u)
        << "voices are made once per ground type";
    EXPECT_TRUE(SoundOf(GroundType::Sand).Source->isPlaying());
    EXPECT_LT(SoundOf(GroundType::Gravel).Source->volume, SoundOf(GroundType::Sand).Source->volume)
        << "no wheel on gravel any more: fading";
}

TEST_F(VehicleSfxTest, ImpactsSoundByLayerAndStrengthAtMostOnceATenthOfASecond) {
    MakeSoundCar([](CarSFX& s) {
        s.DefaultCollisionClip = "impact";
        s.CollisionEvents = {{"knock", LayerMask::Of(5), 0.0f, 8.0f}};
    });
    RunSeconds(0.6f);  // the first visibility sample
    struct Case {
        float strength;
        int layer;
        const char* clip;
    };
    // The event covers layer 5 up to a strength of 8: 4 on layer 5 gets its clip, 9 is too strong
    // and 4 on layer 0 is outside its mask, so both fall back to the default.
    for (const Case& c : {Case{4.0f, 5, "knock"}, Case{9.0f, 5, "impact"}, Case{4.0f, 0, "impact"}}) {
        // Counts run on through the test and the default clip is expected in two cases, hence the
        // difference.
        const int before = Played(c.clip);
        sfx->PlayCollisionSound(car, Hit(c.strength, c.layer));
        sfx->PlayCollisionSound(car, Hit(c.strength, c.layer));  // the same moment
        engine.Frame();
        EXPECT_EQ(Played(c.clip), before + 1) << c.strength << " on layer " << c.layer;
        RunSeconds(0.12f);
    }

    car->transform()->SetPosition({0, 0.55f, -60});  // behind the camera
    // The last answer of the visibility check holds until its next sample, so the car has to wait
    // behind the camera before the hit.
    RunSeconds(0.6f);
    const int heard = Played("impact");
    sfx->PlayCollisionSound(car, Hit(20.0f));
    engine.Frame();
    EXPECT_EQ(Played("impact"), heard) << "an unseen vehicle makes no impact sound";
}

TEST_F(VehicleSfxTest, AScrapeFadesOverHalfASecondAfterItsLastContact) {
    // The airborne car touches nothing, so its speed stays put and the scrape hears only the
    // contacts given by hand.
    MakeSoundCar([](CarSFX& s) { s.DefaultFrictionClip = "scrape"; }, true);
    car->RB->SetVelocity({0, 0, 15});  // gravity off: 15 m/s on and on
    RunSeconds(0.1f);
    ASSERT_NEAR(car->CurrentSpeed, 15.0f, 0.1f);
    AudioSource& scrape = *sfx->FrictionEffectSourceRef;
    sfx->PlayCollisionStayAction(car, Hit(6.0f));
    RunSeconds(0.24f);
    EXPECT_TRUE(scrape.isPlaying());
    // 0.24 s into the 0.5 s fade leaves 0.52 of the half volume, 0.26; the tolerance covers one
    // frame, worth 0.02.
    EXPECT_NEAR(scrape.volume, 0.5f * (1.0f - 0.24f / 0.5f), 0.03f) << "15 m/s: half volume, fading";
    EXPECT_NEAR(scrape.pitch, 0.8f, 1e-4);
    sfx->PlayCollisionStayAction(car, Hit(6.0f));  // a new contact restarts the fade
    RunSeconds(0.3f);
    EXPECT_TRUE(scrape.isPlaying());
    RunSeconds(0.3f);
    EXPECT_FALSE(scrape.isPlaying());

    // This contact reports the same 6 m/s as those that sounded; it is the other body's velocity,
    // 15 - 12 = 3 m/s apart, that keeps it silent.
    Collision alongside = Hit(6.0f);
    auto* body = alongside.gameObject->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({0, 0, 12});  // 3 m/s slower: it moves along, it does not rub
    alongside.rigidbody = body;
    sfx->PlayCollisionStayAction(car, alongside);
    engine.Frame();
    EXPECT_FALSE(scrape.isPlaying());
}

TEST_F(VehicleSfxTest, SuspensionKnocksAreSilentAtFirstThenPickTheHighestLevelReached) {
    MakeSoundCar([](CarSFX& s) {
        s.LowSuspensionClip = "knock";
        s.HighSuspensionClip = "impact";
    });
    Wheel& wheel = *car->Wheels[2];
    auto knock = [&](float travelShare) {
        wheel.SuspensionPosDiff = travelShare;
        sfx->FixedUpdate();
    };
    knock(0.5f);  // 0.5 x 0.2 m x 10 = 1: high
    EXPECT_EQ(Played("impact") + Played("knock"), 0) << "the first half second of the level is quiet";
    RunSeconds(0.6f);
    // Read before the forced knocks, so the check at the end shows only what the car's own
    // suspension did.
    const int settled = Played("impact") + Played("knock");
    // Each clip has its own pause: the second high knock falls into the first one's, while the low
    // knock right after it still sounds.
    knock(0.5f);
    knock(0.5f);  // too soon after the last
    knock(0.15f);  // 0.3: low, a clip of its own
    engine.Frame();
    EXPECT_EQ(Played("impact"), 1);
    EXPECT_EQ(Played("knock"), 1);
    EXPECT_EQ(settled, 0) << "a car standing on the ground does not knock";
}

TEST_F(VehicleSfxTest, GlassBreakingTwiceAtOnceSoundsOncePerKind) {
    MakeSoundCar([](CarSFX& s) {
        s.HardShardsClip = "crush";
        s.EasyShardsClip = "coin";
    });
    using Shards = VehicleSFX::GlassShardsType;
    for (Shards kind : {Shards::Hard, Shards::Hard, Shards::Easy, Shards::Easy, Shards::Medium, Shards::None})
        sfx->PlayGlassShards(kind, car->transform()->position());
    engine.Frame();
    EXPECT_EQ(Played("crush"), 1);
    EXPECT_EQ(Played("coin"), 1);
}

TEST_F(VehicleSfxTest, TakingTheVehicleGivesItOneEnabledListenerAndLeavingItTakesItAway) {
    MakeSoundCar();
    GameObject& vehicle = *car->gameObject();
    ASSERT_EQ(vehicle.GetComponent<AudioListener>(), nullptr);
    sfx->AddStudioListiner();
    AudioListener* listener = vehicle.GetComponent<AudioListener>();
    ASSERT_NE(listener, nullptr);
    // Disabled by hand to show that a second call switches the same listener on again instead of
    // adding another.
    listener->SetEnabled(false);
    sfx->AddStudioListiner();
    EXPECT_EQ(vehicle.GetComponents<AudioListener>().size(), 1u) << "taken again, it keeps the one it has";
    EXPECT_TRUE(listener->enabled());
    sfx->RemoveStudioListiner();
    engine.Frame();
    EXPECT_EQ(vehicle.GetComponent<AudioListener>(), nullptr);
}

}  // namespace
}  // namespace mw
