#pragma once
#include "platform/tween/tween.h"

namespace mw {

class Transform;

// Tweens of a transform; the transform is their target, so they stop when its object
// is destroyed. Moves and scales take the start from the transform when they start.
class TransformTween {
public:
    static Tween Move(Transform* transform, Vector3 endPosition, float duration);
    static Tween MoveX(Transform* transform, float endX, float duration);
    static Tween MoveY(Transform* transform, float endY, float duration);
    static Tween MoveZ(Transform* transform, float endZ, float duration);
    static Tween LocalMove(Transform* transform, Vector3 endPosition, float duration);
    static Tween LocalMoveX(Transform* transform, float endX, float duration);
    static Tween LocalMoveY(Transform* transform, float endY, float duration);
    static Tween LocalMoveZ(Transform* transform, float endZ, float duration);

    // To Euler angles in degrees by the shortest way; SetRelative turns by the angles
    // instead, beyond 360 degrees if asked (-359 about z: almost one turn).
    static Tween Rotate(Transform* transform, Vector3 endEulerDegrees, float duration);
    static Tween LocalRotate(Transform* transform, Vector3 endEulerDegrees, float duration);
    static Tween RotateQuaternion(Transform* transform, Quaternion endRotation, float duration);
    static Tween LocalRotateQuaternion(Transform* transform, Quaternion endRotation, float duration);

    static Tween Scale(Transform* transform, Vector3 endScale, float duration);
    static Tween Scale(Transform* transform, float endScale, float duration);

    // Swings the local value out by punch and back, vibrato times, ending where it began.
    // elasticity 0..1: how far the swings go past the start on the other side.
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform* transform, Vector3 punchDegrees, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Random local offsets within strength per axis, vibrato of them, fading out; ends at the start.
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10);
    static Tween ShakeRotation(Transform* transform, float duration, Vector3 strengthDegrees, int vibrato = 10);

    // Moves to endPosition in numJumps hops of jumpPower height (world or local).
    static Tween Jump(Transform* transform, Vector3 endPosition, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Transform* transform, Vector3 endPosition, float jumpPower, int numJumps,
                           float duration);
};

}  // namespace mw
