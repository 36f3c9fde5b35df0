/*
 * Gives a whole object one surface kind, set through its data. Only the kind is kept here; the
 * grip and particle record comes from the scene's registry.
 */
#pragma once
#include "common/ground_type.h"
#include "platform/core/serializer.h"
#include "vehicle/sim/i_ground_entity.h"

namespace mw {

// An object of one surface kind.
class ObjectGroundEntity : public IGroundEntity {
    MW_TYPE(ObjectGroundEntity)
public:
    ::mw::GroundType GroundType = GroundType::Default;

    const GroundConfig* GetGroundConfig(Vector3 position) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("GroundType", &ObjectGroundEntity::GroundType);
    }
};

}  // namespace mw
