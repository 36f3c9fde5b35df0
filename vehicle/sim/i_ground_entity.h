#pragma once
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace mw {

struct GroundConfig;

// A scene object wheels can drive on: answers the ground configuration at a world point.
class IGroundEntity : public Component {
public:
    virtual const GroundConfig* GetGroundConfig(Vector3 position) = 0;
};

}  // namespace mw
