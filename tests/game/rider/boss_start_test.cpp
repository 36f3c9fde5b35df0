#include <cmath>
#include <string>
#include <vector>

#include "game/rider/boss.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"
#include "platform/render/display_settings.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

class BossStartTest : public RiderLevelTest {
protected:
    void SetUp() override {
        RiderLevelTest::SetUp();
        DisplaySettings::Get().screenWidth = 540;  // the phone's portrait screen, as the game's headless one
        DisplaySettings::Get().screenHeight = 960;
    }

    // Whether any point of the boss's upright body (its capsule: rings every tenth of its height, a
    // point every 30 degrees) is inside the main camera's view.
    static bool InView(const Boss& boss) {
        const auto* body = boss.gameObject()->GetComponent<CapsuleCollider>();
        const Transform* t = boss.transform();
        float scale = t->lossyScale().y;
        float radius = body->radius * scale, height = body->height * scale;
        Vector3 foot = t->TransformPoint(body->center) - Vector3::up() * (height * 0.5f);
        for (int ring = 0; ring <= 10; ++ring)
            for (int degrees = 0; degrees < 360; degrees += 30) {
                float angle = degrees * Mathf::Deg2Rad;
                Vector3 at = foot + Vector3(std::cos(angle) * radius, height * ring / 10.0f, std::sin(angle) * radius);
                if (PointInView(at)) return true;
            }
        return false;
    }

    static bool PointInView(Vector3 at) {
        const Camera* camera = Camera::main();
        Vector3 view = camera->WorldToViewportPoint(at);
        return view.z > camera->nearClipPlane && view.x >= 0.0f && view.x <= 1.0f && view.y >= 0.0f && view.y <= 1.0f;
    }
};

// The bosses start behind the start line out of the camera's view, so the rider is seen at once, and
// come into view as they chase a rider who stands still.
TEST_F(BossStartTest, BossesStartOutOfViewAndChaseIntoIt) {
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE("layout " + std::to_string(index));
        SaveSystem::Save("indexLvl", index);
        LoadLevel();
        std::vector<Boss*> bosses = engine.activeScene().FindObjectsOfType<Boss>();
        for (Boss* boss : bosses) EXPECT_FALSE(InView(*boss)) << boss->gameObject()->name() << " at the start";
        RunSeconds(5.0);
        for (Boss* boss : bosses) EXPECT_TRUE(InView(*boss)) << boss->gameObject()->name() << " 5 s on";
    }
}

}  // namespace
}  // namespace mw
