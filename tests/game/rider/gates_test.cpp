/*
 * Plays a gate timetable frame by frame, recording when and where each gate opens, then follows
 * one gate from rising to removal and checks which enemy group a gate type releases. Start has to
 * come first in a fixture test, because it loads the level, finds the controller and replaces its
 * timetable. Run then advances the engine, the clock and the list of openings together, and
 * PassGateTrigger goes through Run, so its frames count too.
 */
#include "game/flow/gate_enemys.h"
#include "game/flow/gates_controller.h"
#include "game/rider/enemy_group.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

// The gates controller of the small layout, given a timetable in code and two gate points.
class GatesTest : public CombatTest {
protected:
    struct Opened {
        double at;  // s after the timetable started
        Vector3 where;
    };

    // Delays are seconds counted from the previous opening or the release of a pause. Stops are
    // numbers of gates opened so far: {2, 3} pauses after the second gate and again after the
    // third.
    void Start(std::vector<GateType> types, std::vector<float> delays, std::vector<int> stops) {
        LoadLevel();
        gates = engine.activeScene().FindObjectOfType<GatesController>();
        gates->pointsGates.clear();
        for (float z : {30.0f, 45.0f}) {
            GameObject* point = engine.activeScene().CreateObject("GatePoint");
            point->transform()->SetPosition(Vector3(0, 0, z));
            gates->pointsGates.push_back(point->transform());
        }
        gates->gateTypes = std::move(types);
        gates->dilay = std::move(delays);
        gates->indexStop = std::move(stops);
        // Unlocking starts the count. No frame runs between here and the first Run, so the
        // controller's count and now both start from zero.
        gates->isLocked = false;
    }

    // Runs for seconds, noting each gate that opens.
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds + 0.5); ++frame) {
            // The index counts opened gates, so a rise across one frame marks an opening. A frame
            // adds at most one entry, stamped with the time at its end.
            int before = gates->index;
            engine.Frame();
            now += kFrameSeconds;
            if (gates->index > before) opened.push_back({now, LatestGate()});
        }
    }

    Vector3 LatestGate() {
        // Relies on the search listing the newest gate last; with no gate in the scene the result
        // is a zero vector.
        std::vector<GateEnemys*> all = engine.activeScene().FindObjectsOfType<GateEnemys>();
        return all.empty() ? Vector3() : all.back()->transform()->position();
    }

    void PassGateTrigger() {
        Place("GateTrigger", Vector3(0, 0, 0));
        Run(0.1);
    }

    GatesController* gates = nullptr;
    std::vector<Opened> opened;
    double now = 0.0;
};

// The openings fall at 2 s and 2 + 3 = 5 s, and the remaining 7 s of the run show that the pause
// holds. The third gate has two points to choose from, so it returns to the first, at z = 30.
TEST_F(GatesTest, TheTimetableOpensAtTwoAndFiveSecondsPausesAndOpensTheThirdASecondAfterTheTrigger) {
    Start({GateType::Lvl1, GateType::Lvl2, GateType::Lvl3}, {2, 3, 1}, {2, 3});
    Run(12.0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NEAR(opened[0].at, 2.0, 0.02);
    EXPECT_FLOAT_EQ(opened[0].where.z, 30.0f);
    EXPECT_NEAR(opened[1].at, 5.0, 0.02);
    EXPECT_FLOAT_EQ(opened[1].where.z, 45.0f);
    EXPECT_TRUE(gates->isLocked) << "paused at the stop";
    PassGateTrigger();
    // PassGateTrigger has already advanced the clock by 0.1 s, so that is taken off to get the
    // moment of placing.
    double triggered = now - 0.1;
    Run(2.0);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NEAR(opened[2].at - triggered, 1.0, 0.1);
    EXPECT_FLOAT_EQ(opened[2].where.z, 30.0f) << "the points wrap";
    EXPECT_TRUE(gates->IsFinished());
    EXPECT_TRUE(gates->isLocked);
}

TEST_F(GatesTest, FiveGatesWithStopsOneAndFivePauseAfterTheFirstThenOpenTheRest) {
    Start(std::vector<GateType>(5, GateType::Lvl1), {1, 1, 1, 1, 1}, {1, 5});
    Run(4.0);
    EXPECT_EQ(opened.size(), 1u);
    PassGateTrigger();
    Run(6.0);
    EXPECT_EQ(opened.size(), 5u);
    EXPECT_TRUE(gates->IsFinished());
}

TEST_F(GatesTest, ATriggerAfterTheEndChangesNothing) {
    Start({GateType::Lvl1, GateType::Lvl1}, {1, 1}, {2});
    Run(3.0);
    ASSERT_EQ(opened.size(), 2u);
    // The 3 s run after these triggers is longer than the 1 s delay, so a restarted timetable
    // would show up as another opening.
    for (int trigger = 0; trigger < 3; ++trigger) PassGateTrigger();
    Run(3.0);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(gates->index, 2);
    EXPECT_TRUE(gates->isLocked);
}

// The win comes at 1 s, halfway through the first 2 s delay. Each later run lasts 3 s, long enough
// for a count still going to open a gate.
TEST_F(GatesTest, AWinWhileCountingOpensNoGateAndNoTriggerReopensIt) {
    Start({GateType::Lvl1, GateType::Lvl1}, {2, 2}, {1, 2});
    Run(1.0);
    Exec("win");
    Run(3.0);
    EXPECT_TRUE(opened.empty());
    PassGateTrigger();
    Run(3.0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(gates->isLocked);
}

// The gate opens at 0.5 s, so the checks see it at ages of about 0.1, 1.15, 2.65, 5.15 and 6.25 s:
// just placed, risen, group released, closing, gone.
TEST_F(GatesTest, AGateRisesReleasesItsGroupAfterTwoAndAHalfSecondsAndIsGoneOneSecondAfterClosing) {
    Start({GateType::Lvl3}, {0.5f}, {1});
    Run(0.6);
    std::vector<GateEnemys*> placed = engine.activeScene().FindObjectsOfType<GateEnemys>();
    ASSERT_EQ(placed.size(), 1u);
    // The Ref tests false once its object is destroyed, so the last check uses it and not the raw
    // pointer in placed.
    Ref<GameObject> gate = placed[0]->gameObject();
    Ref<GameObject> body = placed[0]->gate;
    float buried = body->transform()->localPosition().y;
    Run(1.05);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().y, GateEnemys::kRiseHeight);
    EXPECT_TRUE(placed[0]->effectGate->activeSelf()) << "glowing";
    EXPECT_TRUE(engine.activeScene().FindObjectsOfType<EnemyGroup>().empty());
    Run(1.5);
    std::vector<EnemyGroup*> groups = engine.activeScene().FindObjectsOfType<EnemyGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->gameObject()->name(), "EnemyGroupLarge");
    Run(2.5);
    EXPECT_FALSE(placed[0]->effectGate->activeSelf());
    EXPECT_LT(body->transform()->localPosition().y, buried + GateEnemys::kRiseHeight);
    Run(1.1);
    EXPECT_FALSE(gate);
}

// The values 3 and -1 lie just outside the types with a group of their own, and both fall back to
// group 0.
TEST(GateGroupTest, EachTypeReleasesItsGroupAndAnyOtherValueTheFirst) {
    struct Case {
        int type;
        int group;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(GateEnemys::GroupIndex(static_cast<GateType>(c.type)), c.group) << c.type;
}

}  // namespace
}  // namespace mw
