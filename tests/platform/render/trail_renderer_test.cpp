#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/trail_renderer.h"

namespace mw {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() {
        GameObject* object = engine.activeScene().CreateObject("Wheel");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    // Moves the object 1 m along x each frame for the given frames.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->transform()->Translate(Vector3::right(), Space::World);
            engine.Frame();
        }
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsExpireAfterTheTrailTime) {
    Drive(60);
    // Half a second of points at one a frame.
    EXPECT_NEAR(trail->positionCount(), 30, 1);
    float now = static_cast<float>(engine.clock().time);
    for (const TrailRenderer::Point& p : trail->points()) EXPECT_LT(now - p.birthTime, trail->time);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), trail->transform()->position());
}

TEST_F(TrailRendererTest, NoPointsWhileStandingStillOrNotEmitting) {
    Drive(5);
    int laid = trail->positionCount();
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_EQ(trail->positionCount(), laid);  // not moved: none new

    trail->emitting = false;
    Drive(60);
    EXPECT_EQ(trail->positionCount(), 0);  // the old ones expired, none laid
    trail->emitting = true;
    Drive(3);
    EXPECT_EQ(trail->positionCount(), 3);
}

TEST_F(TrailRendererTest, ClearDropsEveryPoint) {
    Drive(10);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace mw
