#pragma once
#include "platform/math/vector2.h"

namespace mw {

// The bot's one finger on the screen: it goes down, moves and lifts through the input queue, as a
// person's finger (or the touch command) does. Positions are pixels from the bottom-left.
class Finger {
public:
    bool isDown() const { return down_; }
    Vector2 pressedAt() const { return pressedAt_; }

    void Down(Vector2 position);
    void MoveTo(Vector2 position);
    void Lift();

private:
    bool down_ = false;
    Vector2 pressedAt_;
    Vector2 at_;
};

}  // namespace mw
