/*
 * Keeps a part's health and reports changes through events. Awake records the full health, which
 * later percentages and repairs are measured against. Damage raises the change event first and the
 * death event after it, and dead parts ignore further damage until a repair lifts health above
 * zero again.
 */
#include "vehicle/damage/damageable_object.h"

#include <algorithm>

#include "common/math_extentions.h"
#include "platform/render/mesh_filter.h"

namespace mw {

MW_REGISTER_TYPE(DamageableObject);

void DamageableObject::Awake() {
    InitDamageObject();
    localCenterPoint_ = CalculateLocalCenterPoint();
}

void DamageableObject::InitDamageObject() {
    // A second run would take an already damaged value as the full health.
    if (isInited_) return;
    isInited_ = true;
    initHealth_ = Health;
    healthPercent_ = 1.0f;
}

float DamageableObject::GetClampedDamage(float damage) const {
    if (!(damage > 0)) return 0;  // negative and NaN damage do nothing
    return std::min(damage, MaxDamage);
}

void DamageableObject::SetDamage(float damage) {
    float clamped = GetClampedDamage(damage);
    if (IsDead()) return;
    Health -= clamped;
    healthPercent_ = initHealth_ > 0 ? MathExtentions::Clamp(Health / initHealth_) : 0.0f;
    OnChangeHealthAction.Invoke(-clamped);
    if (IsDead()) Death();
}

void DamageableObject::Death() {
    OnDeathAction.Invoke();
    DoDeath();
}

void DamageableObject::Kill() {
    if (IsDead()) return;
    // Raised before health is cleared, since the event carries the amount about to be lost.
    OnChangeHealthAction.Invoke(-Health);
    healthPercent_ = 0.0f;
    Health = 0.0f;
    Death();
}

void DamageableObject::RestoreObject() {
    if (Health == initHealth_) return;
    // Health may lie below zero after a heavy hit: from -20 back to 100 reports 120.
    float repaired = initHealth_ - Health;
    Health = initHealth_;
    healthPercent_ = 1.0f;
    OnChangeHealthAction.Invoke(repaired);
}

MeshFilter* DamageableObject::MeshHolder() {
    // The separate flag also remembers a failed search, so a part without a mesh filter is
    // searched once.
    if (!meshHolderLooked_) {
        meshHolder_ = GetComponent<MeshFilter>();
        meshHolderLooked_ = true;
    }
    return meshHolder_;
}

Vector3 DamageableObject::CalculateLocalCenterPoint() {
    if (centerCalculated_) return localCenterPoint_;
    centerCalculated_ = true;
    MeshFilter* holder = MeshHolder();
    if (!holder || !holder->sharedMesh || holder->sharedMesh->vertexCount() == 0) return localCenterPoint_ = Vector3::zero();
    Vector3 sum;
    for (Vector3 v : holder->sharedMesh->vertices()) sum = sum + v;
    return localCenterPoint_ = sum / static_cast<float>(holder->sharedMesh->vertexCount());
}

}  // namespace mw
