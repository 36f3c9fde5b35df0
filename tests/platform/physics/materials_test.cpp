#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/serializer.h"

namespace mw {
namespace {

constexpr float kG = 9.81f;          // m/s²
const float kFrameRates[] = {50, 100, 200};  // physics steps per second

// Modes: 0 average, 1 minimum, 2 multiply, 3 maximum; of two modes the higher one wins.
struct CombineCase {
    const char* a;
    const char* b;
    float expected;
};

class MaterialsTest : public PhysicsTest {
protected:
    // A material as a data file states it; "" stands for no material.
    PhysicMaterial* Material(const std::string& json) {
        if (json.empty()) return nullptr;
        materials_.push_back(std::make_unique<PhysicMaterial>());
        LoadContext context("material.json", &engine.resources());
        ReadRecord(materials_.back().get(), materials_.back()->type(), Json::parse(json), context);
        return materials_.back().get();
    }
    void SetRate(float stepsPerSecond) {
        step = 1.0f / stepsPerSecond;
        engine.clock().fixedDeltaTime = step;
    }
    // Runs the check for each case at each step rate.
    template <size_t N, class Check>
    void ForEachAtEveryRate(const CombineCase (&cases)[N], Check check) {
        for (const CombineCase& c : cases) {
            for (float rate : kFrameRates) {
                SCOPED_TRACE(std::string(c.a) + " on " + c.b + " at " + std::to_string(rate) + " steps/s");
                SetRate(rate);
                check(c);
            }
        }
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / step))); }
    void ClearScene() {
        for (GameObject* root : scene.GetRootGameObjects()) Object::Destroy(root);
        Step();
    }
    // Slides a 2 m square plate at speed along x over the ground; the distance it takes to stop.
    float StoppingDistance(PhysicMaterial* plate, PhysicMaterial* ground, float speed) {
        Ground(Vector3(100, 1, 10))->GetComponent<BoxCollider>()->material = ground;
        GameObject* box = Box("Plate", Vector3(-40, 0.1f, 0), Vector3(2, 0.2f, 2));
        box->GetComponent<BoxCollider>()->material = plate;
        auto* body = box->GetComponent<Rigidbody>();
        RunSeconds(0.3f);  // settle
        float start = box->transform()->position().x;
        body->SetVelocity(Vector3(speed, 0, 0));
        for (int i = 0; i < 2000 && (i < 2 || body->velocity().magnitude() > 1e-3f) && !body->IsSleeping(); ++i) Step();
        float distance = box->transform()->position().x - start;
        ClearScene();
        return distance;
    }
    // Drops a ball from height (its bottom above the ground); its speed away from the ground
    // after the landing step over its speed towards it before.
    float ReboundRatio(PhysicMaterial* ball, PhysicMaterial* ground, float height) {
        Ground()->GetComponent<BoxCollider>()->material = ground;
        GameObject* go = Ball(Vector3(0, height + 0.5f, 0));
        go->GetComponent<SphereCollider>()->material = ball;
        auto* body = go->GetComponent<Rigidbody>();
        float ratio = -1;
        for (int i = 0; i < 5000 && ratio < 0; ++i) {
            float approach = -body->velocity().y;
            Step();
            float away = body->velocity().y;
            if (away + approach > 2 * kG * step) ratio = std::max(away, 0.0f) / approach;  // more than gravity acted
        }
        ClearScene();
        return ratio;
    }

private:
    std::vector<std::unique_ptr<PhysicMaterial>> materials_;
};

// Sliding to rest under friction: v²/2µg, less v·dt/2 for the integrator's first step.
float StoppingDistanceFor(float speed, float friction, float step) {
    return speed * speed / (2 * friction * kG) - speed * step / 2;
}

TEST_F(MaterialsTest, FrictionCombinesAsTheStrongerModeSaysAtEveryFrameRate) {
    const CombineCase cases[] = {
        {R"({"dynamicFriction": 0.2})", R"({"dynamicFriction": 0.8})", 0.5f},
        {R"({"dynamicFriction": 0.2, "frictionCombine": 1})", R"({"dynamicFriction": 0.8})", 0.2f},
        {R"({"dynamicFriction": 0.8})", R"({"dynamicFriction": 0.2, "frictionCombine": 1})", 0.2f},
        {R"({"dynamicFriction": 0.4, "frictionCombine": 2})", R"({"dynamicFriction": 0.8, "frictionCombine": 1})", 0.32f},
        {R"({"dynamicFriction": 0.2, "frictionCombine": 3})", R"({"dynamicFriction": 0.8, "frictionCombine": 2})", 0.8f},
        {R"({"dynamicFriction": 0.2, "bounceCombine": 3})", "", 0.4f},  // without a material: 0.6, averaged
    };
    const float speed = 5;  // m/s
    ForEachAtEveryRate(cases, [&](const CombineCase& c) {
        float expected = StoppingDistanceFor(speed, c.expected, step);
        EXPECT_NEAR(StoppingDistance(Material(c.a), Material(c.b), speed), expected, expected * 0.005f);
    });
}

TEST_F(MaterialsTest, DefaultFrictionIsASetting) {
    world().settings().defaultFriction = 0.3f;
    SetRate(100);
    float expected = StoppingDistanceFor(4, 0.3f, step);
    EXPECT_NEAR(StoppingDistance(nullptr, nullptr, 4), expected, expected * 0.005f);
}

TEST_F(MaterialsTest, BounceCombinesAsTheStrongerModeSaysAtEveryFrameRate) {
    const CombineCase cases[] = {
        {R"({"bounciness": 0.8})", R"({"bounciness": 0.2})", 0.5f},
        {R"({"bounciness": 0.8, "bounceCombine": 3})", R"({"bounciness": 0.2})", 0.8f},
        {R"({"bounciness": 0.8})", R"({"bounciness": 0.5, "bounceCombine": 2})", 0.4f},
        {R"({"bounciness": 0.8, "bounceCombine": 1})", R"({"bounciness": 0.4, "frictionCombine": 3})", 0.4f},
        {R"({"bounciness": 0.9})", "", 0.45f},  // without a material: no bounce, averaged
    };
    ForEachAtEveryRate(cases, [&](const CombineCase& c) {
        EXPECT_NEAR(ReboundRatio(Material(c.a), Material(c.b), 2.0f), c.expected, 0.01f);
    });
}

TEST_F(MaterialsTest, ContactsSlowerThanTheBounceThresholdDoNotBounce) {
    PhysicMaterial* rubber = Material(R"({"bounciness": 0.8, "bounceCombine": 3})");
    SetRate(100);
    world().settings().bounceThreshold = 3.0f;  // m/s; from 0.4 m the ball lands at 2.8 m/s
    EXPECT_NEAR(ReboundRatio(rubber, nullptr, 0.4f), 0.0f, 0.01f);
    world().settings().bounceThreshold = 2.0f;
    EXPECT_NEAR(ReboundRatio(rubber, nullptr, 0.4f), 0.8f, 0.01f);
}

}  // namespace
}  // namespace mw
