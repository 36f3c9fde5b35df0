#pragma once
#include <limits>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/serializer.h"
#include "platform/math/vector3.h"

namespace mw {

class MeshFilter;

// A vehicle part with a health pool: capped damage per hit, one death, repair.
class DamageableObject : public Component {
    MW_TYPE(DamageableObject)
public:
    float Health = 100.0f;                                    // current; the full health at initialisation
    float MaxDamage = std::numeric_limits<float>::infinity();  // largest damage of one call

    // Carries the change of health: negative for damage, positive for repair.
    Event<float> OnChangeHealthAction;
    Event<> OnDeathAction;

    bool IsInited() const { return isInited_; }
    float InitHealth() const { return initHealth_; }
    float HealthPercent() const { return healthPercent_; }
    bool IsDead() const { return Health <= 0; }
    Vector3 LocalCenterPoint() const { return localCenterPoint_; }

    // The creation step: initialise, then measure the part's centre.
    void Awake() override;
    // Runs once; also called by parts that need the health before their creation step.
    virtual void InitDamageObject();
    virtual void SetDamage(float damage);
    virtual void DoDeath() {}
    virtual void RestoreObject();

    float GetClampedDamage(float damage) const;
    // Raises the death event and runs the death effects, leaving health alone.
    void Death();
    // Breaks a living part at once.
    void Kill();
    // Average of the own mesh's vertices (local space), zero without a mesh; computed once.
    Vector3 CalculateLocalCenterPoint();
    MeshFilter* MeshHolder();

    template <class R>
    static void Reflect(R& r) {
        r.Field("Health", &DamageableObject::Health).Field("MaxDamage", &DamageableObject::MaxDamage);
    }

private:
    bool isInited_ = false;
    float initHealth_ = 0.0f;
    float healthPercent_ = 0.0f;
    Vector3 localCenterPoint_;
    bool centerCalculated_ = false;
    MeshFilter* meshHolder_ = nullptr;
    bool meshHolderLooked_ = false;
};

}  // namespace mw
