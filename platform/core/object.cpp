/*
 * Gives objects their ids and a shared alive flag, which the destructor clears so that Ref handles
 * read as absent.
 */
#include "platform/core/object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace mw {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() { *alive_ = false; }

bool Object::MayBeCalled(CallKind) const { return !destroying_; }

void Object::Destroy(Object* object, float delaySeconds) {
    // Repeated requests are ignored once destruction has begun.
    if (!object || object->destroying_) return;
    if (!Engine::HasCurrent()) return;
    Engine::Current().activeScene().RequestDestroy(object, delaySeconds);
}

}  // namespace mw
