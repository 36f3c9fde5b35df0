#pragma once

namespace mw {

// A source of driving commands for a car: the player's input or an AI driver. The car reads every
// value except Pitch once per physics step.
class ICarControl {
public:
    virtual ~ICarControl() = default;
    virtual float Acceleration() const = 0;   // 0..1 throttle
    virtual float BrakeReverse() const = 0;   // 0..1 brake, reverse throttle once stopped
    virtual float Horizontal() const = 0;     // -1..1, negative steers left
    virtual float Pitch() const = 0;
    virtual bool HandBrake() const = 0;
    virtual bool Boost() const = 0;
};

}  // namespace mw
