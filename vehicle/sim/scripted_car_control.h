#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "vehicle/sim/i_car_control.h"

namespace mw {

// A control source whose commands are set by code or the console (scripted runs and tests).
class ScriptedCarControl : public Component, public ICarControl {
    MW_TYPE(ScriptedCarControl)
public:
    float acceleration = 0.0f;
    float brakeReverse = 0.0f;
    float horizontal = 0.0f;
    float pitch = 0.0f;
    bool handBrake = false;
    bool boost = false;

    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brakeReverse; }
    float Horizontal() const override { return horizontal; }
    float Pitch() const override { return pitch; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return boost; }
    // Clamped to the ranges the car expects.
    void Set(float throttle, float brake, float steer, bool handBrakeOn);
    // Takes the car's control (again): one set before the first frame outlasts the player's input,
    // which binds itself to the car at its own Start.
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("acceleration", &ScriptedCarControl::acceleration)
            .Field("brakeReverse", &ScriptedCarControl::brakeReverse)
            .Field("horizontal", &ScriptedCarControl::horizontal)
            .Field("handBrake", &ScriptedCarControl::handBrake).Field("boost", &ScriptedCarControl::boost);
    }
};

}  // namespace mw
