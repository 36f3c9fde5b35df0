/*
 * Checks the two components that move or turn kinematic platforms. Each test creates a platform,
 * adds a mover and advances in whole physics steps, then compares the position or rotation with
 * the distance its speed allows.
 */
#include <gtest/gtest.h>

#include "game/flow/move_rb.h"
#include "game/flow/rotate_rb.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace mw {

class MoverTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    // Members are initialised in the order they are declared, so the engine has to stay above this
    // line.
    Scene& scene = engine.ResetScene("Movers");
    GameObject* Platform(Vector3 position) {
        GameObject* go = scene.CreateObject("Platform");
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>();
        // A kinematic body ignores gravity and forces, so what the tests measure comes from the
        // mover alone.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        return go;
    }
    // A frame exactly as long as the fixed step keeps one call equal to one physics step.
    void Step() { engine.Frame(Time::fixedDeltaTime()); }
};

TEST_F(MoverTest, MoveRBTurnsAtItsEndPointsWithoutOvershooting) {
    for (bool useMovePosition : {true, false}) {
        GameObject* go = Platform(Vector3(0, 0, 0));
        auto* mover = go->AddComponent<MoveRB>();
        // The end lies between two steps on purpose of the check: eight full steps would reach
        // 1.6, so a mover that does not stop at its end point fails the test for the highest
        // position.
        mover->EndPosition = Vector3(1.5f, 0, 0);  // 7.5 steps of 0.2 m at 10 m/s
        mover->UseRBMovePosition = useMovePosition;
        float lowest = 0, highest = 0;
        int turns = 0;
        float last = 0, direction = 1;
        // One way takes about 8 steps, so 40 steps leave room for more than the three turns
        // required.
        for (int i = 0; i < 40; ++i) {
            Step();
            float x = go->GetComponent<Rigidbody>()->position().x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
            // Counts a turn when the platform moves against its last direction. The small margin
            // keeps rounding noise and standing still from counting.
            if ((x - last) * direction < -1e-6f) {
                ++turns;
                direction = -direction;
            }
            last = x;
        }
        EXPECT_FLOAT_EQ(highest, 1.5f) << useMovePosition;
        EXPECT_GE(lowest, -1e-5f) << useMovePosition;
        EXPECT_GE(turns, 3) << useMovePosition;
        Object::Destroy(go);
        // Lets the destruction take effect before the next pass puts a new platform in the same
        // place.
        Step();
    }
}

TEST_F(MoverTest, MoveRBTakesPointsLocalToItsParent) {
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* go = Platform(Vector3(10, 0, 0));
    go->transform()->SetParent(parent->transform());
    auto* mover = go->AddComponent<MoveRB>();
    // Local (0, 0, 1) is (10, 0, 1) in the world. Read as a world position it would pull x away
    // from 10, which the first check below would catch.
    mover->EndPosition = Vector3(0, 0, 1);
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 1e-4f);
    // Four steps make 0.8 m; the tolerance allows one step more or less.
    EXPECT_NEAR(go->transform()->position().z, 0.8f, 0.21f);  // 0.2 m per step towards the parent's (0, 0, 1)
}

TEST_F(MoverTest, RotateRBTurnsAtItsRate) {
    GameObject* go = Platform(Vector3(0, 0, 0));
    go->AddComponent<RotateRB>()->RotateVelocity = Vector3(0, 90, 0);
    for (int i = 0; i < 50; ++i) Step();  // one second
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), go->transform()->rotation()), 90.0f, 0.1f);
    // The angle alone would also accept a turn the other way; forward pointing along +x fixes the
    // direction.
    EXPECT_NEAR(go->transform()->forward().x, 1.0f, 1e-3f);
}

}  // namespace mw
