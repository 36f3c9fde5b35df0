/*
 * Drives InitializePlayer through binding, re-binding and unbinding, and checks that its object's
 * active state follows. A component with no target switches its own object off in the first frame,
 * and one with a target set beforehand binds itself by then. Initialize switches the object back
 * on, Uninitialize clears the vehicle and switches it off. The fixture's engine must exist before
 * any object is created, and its Frame calls carry the deferred work.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/input/initialize_player.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {
namespace {

// A vehicle that answers as a car, the way the car controller does; the pointer is only compared.
class TestCar : public VehicleController {
public:
    CarController* AsCarController() override { return reinterpret_cast<CarController*>(this); }
};

struct PlayerFixture : ::testing::Test {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};

    // Gravity is off so the vehicle stays put while frames run, as these tests have no ground.
    template <class V = VehicleController>
    V* MakeVehicle(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Rigidbody>()->useGravity = false;
        return object->AddComponent<V>();
    }
    // The object is inactive while the component is added, so TargetVehicle is already set when
    // SetActive(true) runs. Adding the component to an active object would bring it to life before
    // the target is known.
    InitializePlayer* MakePlayerComponent(VehicleController* target = nullptr) {
        GameObject* object = GameObject::Create("CameraRig");
        object->SetActive(false);
        auto* player = object->AddComponent<InitializePlayer>();
        player->TargetVehicle = target;
        object->SetActive(true);
        return player;
    }
};

TEST_F(PlayerFixture, UnboundComponentIsDeactivatedBeforeItsFirstFrame) {
    InitializePlayer* player = MakePlayerComponent();
    // Activation alone does not switch an unbound object off; that happens within the frame that
    // follows.
    EXPECT_TRUE(player->gameObject()->activeSelf());
    engine.Frame();
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_FALSE(player->IsInitialized());
}

TEST_F(PlayerFixture, TargetVehicleIsBoundBeforeTheFirstFrame) {
    auto* car = MakeVehicle<TestCar>("Monowheel");
    InitializePlayer* player = MakePlayerComponent(car);
    engine.Frame();
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(player->IsInitialized());
    EXPECT_EQ(player->Vehicle(), car);
    EXPECT_EQ(player->Car(), car->AsCarController());
}

TEST_F(PlayerFixture, ObjectIsActiveOnlyWhileBound) {
    VehicleController* trailer = MakeVehicle("Trailer");
    InitializePlayer* player = MakePlayerComponent();
    engine.Frame();
    ASSERT_FALSE(player->gameObject()->activeSelf());

    EXPECT_TRUE(player->Initialize(trailer));
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_EQ(player->Vehicle(), trailer);
    EXPECT_EQ(player->Car(), nullptr);  // a trailer is no car

    player->Uninitialize();
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_EQ(player->Vehicle(), nullptr);
    EXPECT_FALSE(player->IsInitialized());
}

// Counts the unbinding that a re-binding runs first.
class CountingPlayer : public InitializePlayer {
public:
    int unbinds = 0;
    void Uninitialize() override {
        ++unbinds;
        InitializePlayer::Uninitialize();
    }
};

TEST_F(PlayerFixture, RebindingUnbindsFirstAndStaysActive) {
    auto* first = MakeVehicle<TestCar>("First");
    auto* second = MakeVehicle<TestCar>("Second");
    // This object is active from the start and has no TargetVehicle, so only the Initialize calls
    // below bind it before its first frame.
    auto* player = GameObject::Create("Dashboard")->AddComponent<CountingPlayer>();
    player->Initialize(first);
    EXPECT_EQ(player->unbinds, 0);
    player->Initialize(second);
    EXPECT_EQ(player->unbinds, 1);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_EQ(player->Vehicle(), second);
    engine.Frame();  // the bound component is left alone before its first frame
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_EQ(player->Vehicle(), second);
}

// The frame has already switched the unbound object off, so the active state checked at the end
// comes from the failed Initialize call itself. It returns false and logs, yet still activates the
// object. The log capture starts after the frame and thus counts only what that call writes.
TEST_F(PlayerFixture, BindingNothingLogsAndStaysActiveUnbound) {
    InitializePlayer* player = MakePlayerComponent();
    engine.Frame();
    LogCapture log;
    EXPECT_FALSE(player->Initialize(nullptr));
    EXPECT_EQ(log.Count(LogLevel::Error, "Error initialize player: Car is null"), 1);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_FALSE(player->IsInitialized());
}

TEST_F(PlayerFixture, DestroyedVehicleReadsAsUnbound) {
    VehicleController* vehicle = MakeVehicle("Doomed");
    InitializePlayer* player = MakePlayerComponent(vehicle);
    engine.Frame();
    // Only the vehicle goes; the player component lives on, and must report null instead of a
    // stale pointer.
    Object::Destroy(vehicle->gameObject());
    engine.Frame();
    EXPECT_EQ(player->Vehicle(), nullptr);
    EXPECT_EQ(player->Car(), nullptr);
}

}  // namespace
}  // namespace mw
