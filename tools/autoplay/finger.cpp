/*
 * Queues the bot's presses, drags and lifts as touch events of one finger, and tracks its state so
 * that downs and ups alternate.
 */
#include "tools/autoplay/finger.h"

#include "platform/input/input_system.h"

namespace mw {
namespace {
constexpr int kFingerId = 0;

void Send(InputEvent::Kind kind, Vector2 position) {
    InputSystem::Get().EnqueueFromPlayer(InputEvent::Pointer(kind, kFingerId, position));
}
}  // namespace

void Finger::Down(Vector2 position) {
    if (down_) Lift();
    Send(InputEvent::Kind::TouchDown, position);
    down_ = true;
    pressedAt_ = at_ = position;
}

void Finger::MoveTo(Vector2 position) {
    if (!down_ || position == at_) return;
    Send(InputEvent::Kind::TouchMove, position);
    at_ = position;
}

void Finger::Lift() {
    if (!down_) return;
    // The touch ends at the last position sent, so lifting adds no movement.
    Send(InputEvent::Kind::TouchUp, at_);
    down_ = false;
}

}  // namespace mw
