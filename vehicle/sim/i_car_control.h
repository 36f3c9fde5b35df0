#pragma once

namespace mw {

// A source of driving commands for a car: the player's input or an AI driver.
class ICarControl {
public:
    virtual ~ICarControl() = default;
    virtual float Acceleration() const = 0;  // 0..1
    virtual float BrakeReverse() const = 0;  // 0..1
    virtual float Horizontal() const = 0;    // -1..1, negative = left
    virtual float Pitch() const = 0;
    virtual bool HandBrake() const = 0;
    virtual bool Boost() const = 0;
};

}  // namespace mw
