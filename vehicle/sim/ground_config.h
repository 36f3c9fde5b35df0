#pragma once
#include <string>

#include "common/ground_type.h"
#include "platform/core/serializer.h"
#include "platform/render/particle_system.h"

namespace mw {

// How tyres grip on one kind of surface and which particles wheels raise on it.
struct GroundConfig {
    std::string Caption;
    ::mw::GroundType GroundType = GroundType::Default;
    Ref<ParticleSystem> IdleParticles;  // while rolling
    Ref<ParticleSystem> SlipParticles;  // while slipping
    bool TemperatureDependent = false;
    bool SpeedDependent = false;
    float WheelStiffness = 0.0f;  // tyre grip factor, becomes the wheel's GroundStiffness

    // The all-empty record answered when a scene has no ground registry.
    static const GroundConfig* Empty();

    template <class R>
    static void Reflect(R& r) {
        r.Field("Caption", &GroundConfig::Caption)
            .Field("GroundType", &GroundConfig::GroundType)
            .Field("IdleParticles", &GroundConfig::IdleParticles)
            .Field("SlipParticles", &GroundConfig::SlipParticles)
            .Field("TemperatureDependent", &GroundConfig::TemperatureDependent)
            .Field("SpeedDependent", &GroundConfig::SpeedDependent)
            .Field("WheelStiffness", &GroundConfig::WheelStiffness);
    }
};

}  // namespace mw
