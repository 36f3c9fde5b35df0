/*
 * Checks how a camera maps between world, viewport, screen and ray, which camera counts as the
 * main one, and the six frustum planes used to cull boxes. The fixture builds an engine and places
 * one camera off the origin, turned about three axes, so that a swapped axis or a wrong sign
 * shows. Expected values come from converting there and back, or from points built out of the
 * camera's own transform, so no matrix is worked out by hand. Nothing is drawn: the projections
 * need just the camera and the screen size.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/screen.h"

namespace mw {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The engine member is initialised before this body runs, so its active scene is there to take
    // the object.
    CameraTest() {
        GameObject* object = engine.activeScene().CreateObject("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition({2.0f, 3.0f, -10.0f});
        object->transform()->SetRotation(Quaternion::Euler(15.0f, 20.0f, 5.0f));
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 200.0f;
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    // Points at the component on the scene's object: the fixture does not delete it, and it must
    // not be used once the engine is gone.
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MainIsTheCameraTaggedMainCamera) {
    GameObject* other = engine.activeScene().CreateObject("Other");
    // A depth of its own must not let an untagged camera win while a tagged one is enabled.
    other->AddComponent<Camera>()->depth = -1.0f;
    EXPECT_EQ(Camera::main(), camera);
    GameObject* second = engine.activeScene().CreateObject("Second");
    second->SetTag("MainCamera");
    auto* secondCamera = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera) << "tagged alike at the same depth: the first made";
    secondCamera->depth = -2.0f;
    EXPECT_EQ(Camera::main(), secondCamera) << "the tagged one drawn first";
    // Disabled cameras do not count. With both tagged ones off the untagged camera is returned, so
    // the tag is a preference and not a condition.
    camera->SetEnabled(false);
    secondCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    // The third point lies 60 units down z from the camera; the last is just 1 unit down, close to
    // the near plane at 0.5.
    const Vector3 points[] = {{2.0f, 3.0f, 0.0f}, {-4.0f, 1.0f, 20.0f}, {10.0f, -2.0f, 50.0f}, {2.5f, 3.2f, -9.0f}};
    for (Vector3 world : points) {
        // The z of the screen point carries the distance along the view. Without it the way back
        // would be a whole ray instead of one point.
        Vector3 screen = camera->WorldToScreenPoint(world);
        Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f) << world;
        EXPECT_NEAR(back.y, world.y, 1e-3f) << world;
        EXPECT_NEAR(back.z, world.z, 1e-3f) << world;
    }
}

TEST_F(CameraTest, ScreenPointsFollowTheView) {
    Transform* t = camera->transform();
    Vector3 ahead = t->position() + t->forward() * 10.0f;
    Vector3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, Screen::width() * 0.5f, 1e-2f);
    EXPECT_NEAR(centre.y, Screen::height() * 0.5f, 1e-2f);
    // Depth is in world units, 10 for a point 10 ahead, not a value squeezed into 0 to 1.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Right of the camera is right on screen, up is up.
    EXPECT_GT(camera->WorldToScreenPoint(ahead + t->right()).x, centre.x);
    EXPECT_GT(camera->WorldToScreenPoint(ahead + t->up()).y, centre.y);
    // The viewport corner at the near plane is on the frustum's edge.
    Vector3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f, camera->nearClipPlane});
    Vector3 viewport = camera->WorldToViewportPoint(corner);
    EXPECT_NEAR(viewport.x, 1.0f, 1e-4f);
    EXPECT_NEAR(viewport.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughThePoint) {
    Vector3 world(-3.0f, 1.0f, 25.0f);
    Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    Vector3 toPoint = world - ray.origin;
    // The cross product of two unit vectors has the sine of their angle as its length, 0 when
    // parallel but also when opposite; the dot product after it rules out a ray pointing
    // backwards.
    EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint.normalized()).magnitude(), 0.0f, 1e-4f);
    EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0.0f);
    // The ray starts on the near plane, not at the camera's position, so its origin has a depth of
    // 0.5.
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, FrustumPlanesFaceInwardsInTheirOrder) {
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    Transform* t = camera->transform();
    Vector3 inside = t->position() + t->forward() * 30.0f;
    for (const Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
        // Unit normals make GetDistanceToPoint a true distance, which the near and far checks at
        // the end depend on.
        EXPECT_NEAR(plane.normal.magnitude(), 1.0f, 1e-5f);
    }
    // Each plane alone rejects a point beyond it: left, right, bottom, top, near, far.
    const Vector3 outside[6] = {inside - t->right() * 100.0f, inside + t->right() * 100.0f,
                                inside - t->up() * 100.0f,    inside + t->up() * 100.0f,
                                t->position() + t->forward() * 0.1f, t->position() + t->forward() * 300.0f};
    // The points stand in plane order, so index i pairs them. The last two lie at 0.1, short of
    // the near plane at 0.5, and at 300, past the far plane at 200.
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT(planes[i].GetDistanceToPoint(outside[i]), 0.0f) << "plane " << i;
    }
    // The near and far planes sit at their distances along the view.
    EXPECT_NEAR(planes[4].GetDistanceToPoint(t->position()), -camera->nearClipPlane, 1e-3f);
    // The camera stands 0.5 behind the near plane, hence the negative distance above, and 200
    // inside the far one.
    EXPECT_NEAR(planes[5].GetDistanceToPoint(t->position()), camera->farClipPlane, 1e-2f);
}

TEST_F(CameraTest, TestPlanesAABBKeepsBoxesInViewAndCrossingIt) {
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    Transform* t = camera->transform();
    Vector3 ahead = t->position() + t->forward() * 30.0f;
    // A test of centres alone would drop the fourth box: its centre is 200 units aside, as far out
    // as the third, which is rejected.
    struct Case {
        Bounds box;
        bool visible;
    } cases[] = {
        {Bounds(ahead, Vector3::one()), true},
        {Bounds(t->position() - t->forward() * 5.0f, Vector3::one()), false},
        {Bounds(ahead + t->right() * 200.0f, Vector3::one()), false},
        {Bounds(ahead + Vector3(200.0f, 0.0f, 0.0f), Vector3(420.0f, 1.0f, 1.0f)), true},  // reaches into view
        {Bounds(t->position() + t->forward() * 500.0f, Vector3::one() * 10.0f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible) << c.box.center;
}

}  // namespace
}  // namespace mw
