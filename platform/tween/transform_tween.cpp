/*
 * Builds the tweens that move, turn and scale a Transform. Simple cases go to Tween::To with a
 * getter and a setter; the others are TweenState subclasses launched by StartOwned, which read
 * their start value in Startup and write a value for each eased fraction in Apply. Either way the
 * Transform is set as the tween's owner, as the getters and setters hold only its bare pointer.
 */
#include "platform/tween/transform_tween.h"

#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace mw {

namespace {

using Vector3Getter = std::function<Vector3()>;
using Vector3Setter = std::function<void(Vector3)>;

Tween Owned(Tween tween, Transform* transform) { return tween.SetTarget(transform); }

Vector3Getter WorldPosition(Transform* t) {
    return [t] { return t->position(); };
}
Vector3Setter SetWorldPosition(Transform* t) {
    return [t](Vector3 v) { t->SetPosition(v); };
}
Vector3Getter LocalPosition(Transform* t) {
    return [t] { return t->localPosition(); };
}
Vector3Setter SetLocalPosition(Transform* t) {
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}

// One coordinate (0 x, 1 y, 2 z) of a vector property.
Tween AxisTween(Transform* t, Vector3Getter get, Vector3Setter set, int axis, float end, float duration) {
    // The setter reads the whole vector afresh and replaces one coordinate, so other tweens can
    // drive the other axes at the same time.
    return Owned(Tween::To([get, axis] { return get()[axis]; },
                           [get, set, axis](float v) {
                               Vector3 value = get();
                               value[axis] = v;
                               set(value);
                           },
                           end, duration),
                 t);
}

// Euler targets: by the shortest way, or by the angles themselves when relative.
class EulerRotateTween final : public TweenState {
public:
    EulerRotateTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 euler)
        : get_(std::move(get)), set_(std::move(set)), euler_(euler) {}

protected:
    void Startup() override {
        start_ = get_();
        end_ = Quaternion::Euler(euler_);
    }
    void Apply(float eased, int loop) override {
        if (relative) {
            // Scaling the angles keeps turns that a slerp would shorten: an angle of 90 with loop
            // 2 and eased 0.5 gives 225. end_ plays no part here.
            set_(Quaternion::Euler(euler_ * (static_cast<float>(loop) + eased)) * start_);
        } else {
            set_(Quaternion::SlerpUnclamped(start_, end_, eased));
        }
    }

private:
    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Vector3 euler_;
    Quaternion start_, end_;
};

// A vector offset from the start value that begins and ends at zero.
class OffsetTween : public TweenState {
public:
    OffsetTween(Vector3Getter get, Vector3Setter set) : get_(std::move(get)), set_(std::move(set)) {}

protected:
    // The start is read once and each Apply adds a whole offset to it, so errors do not add up.
    // Changes made to the property by others meanwhile are overwritten.
    void Startup() override { start_ = get_(); }
    void Apply(float eased, int) override { set_(start_ + Offset(eased)); }
    virtual Vector3 Offset(float t) const = 0;

private:
    Vector3Getter get_;
    Vector3Setter set_;
    Vector3 start_;
};

// A sine of vibrato_ full swings that fades linearly to zero. The backward half of each swing is
// scaled by elasticity_, so 0 keeps the motion on the punch side. With vibrato 2 and elasticity
// 0.5, eased 0.125 gives 0.875 of the punch and 0.375 gives -0.3125.
class PunchTween final : public OffsetTween {
public:
    PunchTween(Vector3Getter get, Vector3Setter set, Vector3 punch, int vibrato, float elasticity)
        : OffsetTween(std::move(get), std::move(set)),
          punch_(punch),
          vibrato_(std::max(1, vibrato)),
          elasticity_(Mathf::Clamp01(elasticity)) {}

protected:
    Vector3 Offset(float t) const override {
        float swing = std::sin(2.0f * Mathf::PI * static_cast<float>(vibrato_) * t);
        if (swing < 0.0f) swing *= elasticity_;
        return punch_ * (swing * (1.0f - t));
    }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

// Moves in straight lines through random points drawn at startup. The list holds vibrato_ + 1
// points with zero at both ends, so the property leaves from its start value and comes back to it.
class ShakeTween final : public OffsetTween {
public:
    ShakeTween(Vector3Getter get, Vector3Setter set, Vector3 strength, int vibrato)
        : OffsetTween(std::move(get), std::move(set)), strength_(strength), vibrato_(std::max(1, vibrato)) {}

protected:
    void Startup() override {
        OffsetTween::Startup();
        points_.assign(1, Vector3::zero());
        for (int i = 1; i < vibrato_; ++i) {
            // With vibrato 4 the inner points are scaled by 0.75, 0.5 and 0.25.
            float fade = 1.0f - static_cast<float>(i) / static_cast<float>(vibrato_);
            points_.push_back(Vector3::Scale(Random::insideUnitSphere(), strength_) * fade);
        }
        points_.push_back(Vector3::zero());
    }
    Vector3 Offset(float t) const override {
        // With vibrato 4, 0.6 becomes position 2.4: segment 2, 0.4 of the way to point 3. The
        // clamp keeps an overshooting ease inside the list, and the min below makes position 4 the
        // end of segment 3.
        float position = Mathf::Clamp01(t) * static_cast<float>(vibrato_);
        int segment = std::min(static_cast<int>(position), vibrato_ - 1);
        return Vector3::LerpUnclamped(points_[segment], points_[segment + 1], position - static_cast<float>(segment));
    }

private:
    Vector3 strength_;
    int vibrato_;
    std::vector<Vector3> points_;
};

// A straight path with hops added on top. Each hop is the parabola 4p(1 - p), 0 at both ends and 1
// in the middle, so power_ is its height above the path. With 2 jumps, eased 0.25 gives phase 0.5,
// the top of the first hop.
class JumpTween final : public TweenState {
public:
    JumpTween(Vector3Getter get, Vector3Setter set, Vector3 end, float power, int jumps)
        : get_(std::move(get)), set_(std::move(set)), target_(end), power_(power), jumps_(std::max(1, jumps)) {}

protected:
    void Startup() override {
        start_ = get_();
        // relative is read here and not in the constructor, since StartOwned does not set it and a
        // caller can do so only on the returned tween.
        end_ = relative ? start_ + target_ : target_;
    }
    void Apply(float eased, int) override {
        float hops = eased * static_cast<float>(jumps_);
        // Past the end an overshooting ease would begin another hop; phase 0 keeps it on the path.
        float phase = eased >= 1.0f ? 0.0f : hops - std::floor(hops);
        Vector3 ground = Vector3::LerpUnclamped(start_, end_, eased);
        set_(ground + Vector3::up() * (power_ * 4.0f * phase * (1.0f - phase)));
    }

private:
    Vector3Getter get_;
    Vector3Setter set_;
    Vector3 target_;
    float power_;
    int jumps_;
    Vector3 start_, end_;
};

template <class State, class... Args>
Tween StartOwned(Transform* t, float duration, Args&&... args) {
    auto state = std::make_shared<State>(std::forward<Args>(args)...);
    state->duration = duration;
    state->SetOwner(t);
    return Tween::Start(std::move(state));
}

// OffsetTween reads these angles once, so it does not matter if the Transform later reports the
// same rotation as other angles.
Vector3Getter LocalEuler(Transform* t) {
    return [t] { return t->localEulerAngles(); };
}
Vector3Setter SetLocalEuler(Transform* t) {
    return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
}
Vector3Getter LocalScale(Transform* t) {
    return [t] { return t->localScale(); };
}
Vector3Setter SetLocalScale(Transform* t) {
    return [t](Vector3 v) { t->SetLocalScale(v); };
}

}  // namespace

Tween TransformTween::Move(Transform* t, Vector3 end, float duration) {
    return Owned(Tween::To(WorldPosition(t), SetWorldPosition(t), end, duration), t);
}
Tween TransformTween::MoveX(Transform* t, float end, float duration) {
    return AxisTween(t, WorldPosition(t), SetWorldPosition(t), 0, end, duration);
}
Tween TransformTween::MoveY(Transform* t, float end, float duration) {
    return AxisTween(t, WorldPosition(t), SetWorldPosition(t), 1, end, duration);
}
Tween TransformTween::MoveZ(Transform* t, float end, float duration) {
    return AxisTween(t, WorldPosition(t), SetWorldPosition(t), 2, end, duration);
}
Tween TransformTween::LocalMove(Transform* t, Vector3 end, float duration) {
    return Owned(Tween::To(LocalPosition(t), SetLocalPosition(t), end, duration), t);
}
Tween TransformTween::LocalMoveX(Transform* t, float end, float duration) {
    return AxisTween(t, LocalPosition(t), SetLocalPosition(t), 0, end, duration);
}
Tween TransformTween::LocalMoveY(Transform* t, float end, float duration) {
    return AxisTween(t, LocalPosition(t), SetLocalPosition(t), 1, end, duration);
}
Tween TransformTween::LocalMoveZ(Transform* t, float end, float duration) {
    return AxisTween(t, LocalPosition(t), SetLocalPosition(t), 2, end, duration);
}

Tween TransformTween::Rotate(Transform* t, Vector3 euler, float duration) {
    return StartOwned<EulerRotateTween>(t, duration, [t] { return t->rotation(); },
                                        [t](Quaternion q) { t->SetRotation(q); }, euler);
}
Tween TransformTween::LocalRotate(Transform* t, Vector3 euler, float duration) {
    return StartOwned<EulerRotateTween>(t, duration, [t] { return t->localRotation(); },
                                        [t](Quaternion q) { t->SetLocalRotation(q); }, euler);
}
Tween TransformTween::RotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Owned(Tween::To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration), t);
}
Tween TransformTween::LocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Owned(
        Tween::To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration),
        t);
}

Tween TransformTween::Scale(Transform* t, Vector3 end, float duration) {
    return Owned(Tween::To(LocalScale(t), SetLocalScale(t), end, duration), t);
}
// Gives all three axes the same absolute scale, so unequal proportions are gone at the end.
Tween TransformTween::Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}

// Works on the local position, so the parent can move meanwhile without the punch pulling the
// object back.
Tween TransformTween::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return StartOwned<PunchTween>(t, duration, LocalPosition(t), SetLocalPosition(t), punch, vibrato, elasticity);
}
Tween TransformTween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return StartOwned<PunchTween>(t, duration, LocalScale(t), SetLocalScale(t), punch, vibrato, elasticity);
}
Tween TransformTween::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return StartOwned<PunchTween>(t, duration, LocalEuler(t), SetLocalEuler(t), punch, vibrato, elasticity);
}

Tween TransformTween::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato) {
    return StartOwned<ShakeTween>(t, duration, LocalPosition(t), SetLocalPosition(t), strength, vibrato);
}
// Each Euler angle strays from its start by at most its own component of strength.
Tween TransformTween::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato) {
    return StartOwned<ShakeTween>(t, duration, LocalEuler(t), SetLocalEuler(t), strength, vibrato);
}

Tween TransformTween::Jump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    return StartOwned<JumpTween>(t, duration, WorldPosition(t), SetWorldPosition(t), end, power, jumps);
}
// The hops rise along the parent's up axis here, but along world up in Jump.
Tween TransformTween::LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    return StartOwned<JumpTween>(t, duration, LocalPosition(t), SetLocalPosition(t), end, power, jumps);
}

}  // namespace mw
