/*
 * Resolves the object's single surface kind through the scene registry; the queried point has no
 * effect.
 */
#include "vehicle/sim/object_ground_entity.h"

#include "vehicle/sim/ground_detection.h"

namespace mw {

MW_REGISTER_TYPE(ObjectGroundEntity);

const GroundConfig* ObjectGroundEntity::GetGroundConfig(Vector3 /*position*/) {
    return GroundDetection::GetGroundConfig(GroundType);
}

}  // namespace mw
