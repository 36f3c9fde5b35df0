#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace mw {
namespace {

// Registered, hears a trigger's stays only.
class StayListener : public Component {
    MW_TYPE(StayListener)
public:
    void OnTriggerStay(Collider&) override {}
};
MW_REGISTER_TYPE(StayListener);

// Registered; its collision enter is hidden from outside, so it counts as its own.
class HiddenCollisionListener : public Component {
    MW_TYPE(HiddenCollisionListener)
private:
    void OnCollisionEnter(const Collision&) override {}
};
MW_REGISTER_TYPE(HiddenCollisionListener);

// Registered, without contact callbacks of its own.
class Deaf : public Component {
    MW_TYPE(Deaf)
};
MW_REGISTER_TYPE(Deaf);

// Not registered: nothing is known of it before its callbacks are called (the contact reports
// learn it then).
class UnregisteredDeaf : public Deaf {};

uint8_t HandledBits(const Component& component) {
    uint8_t bits = 0;
    for (Callback callback : {Callback::TriggerEnter, Callback::TriggerStay, Callback::TriggerExit,
                              Callback::CollisionEnter, Callback::CollisionStay, Callback::CollisionExit})
        if (component.Handles(callback)) bits |= static_cast<uint8_t>(callback);
    return bits;
}

constexpr uint8_t kAll = 0x3f;

class ContactCallbacksTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Callbacks");
    GameObject* object = scene.CreateObject("Object");
};

TEST_F(ContactCallbacksTest, ARegisteredClassHandlesFromTheStartOnlyTheCallbacksItOverrides) {
    struct Case {
        const char* what;
        Component* component;
        uint8_t handled;
    };
    const Case cases[] = {
        {"stays only", object->AddComponent<StayListener>(), static_cast<uint8_t>(Callback::TriggerStay)},
        {"a hidden override", object->AddComponent("HiddenCollisionListener"), static_cast<uint8_t>(Callback::CollisionEnter)},
        {"none", object->AddComponent<Deaf>(), 0},
        {"the transform", object->transform(), 0},
        {"an unregistered class", object->AddComponent<UnregisteredDeaf>(), kAll},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HandledBits(*c.component), c.handled) << c.what;
        EXPECT_EQ(c.component->HandlesTriggers(), (c.handled & 0x07) != 0) << c.what;
    }
}

}  // namespace
}  // namespace mw
