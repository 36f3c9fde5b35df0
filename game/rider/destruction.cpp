/*
 * Turns a whole prop into flying chunks. Collisions, the rider's trigger, clicks and the timer set
 * in Start() lead to Crushing(), which hides the whole, releases the chunks, schedules the removal
 * and pays. The prop's own object stays active after the burst, because its sound and the delayed
 * removal still run on it.
 */
#include "game/rider/destruction.h"

#include "game/economy/money_spawner.h"
#include "game/flow/vibration_manager.h"
#include "game/rider/bullets_damage.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace mw {
MW_REGISTER_TYPE(destruction);

void destruction::Start() {
    // The string is the name Reflect() registers for the method, so a rename has to change both.
    if (AutoDestroy) Invoke("Crushing", AutoDestTime);
    if (auto* sound = gameObject()->GetComponent<AudioSource>()) sound->pitch = Random::Range(kLowPitch, kHighPitch);
    for (const Ref<GameObject>& whole : HidingObjs)
        if (whole) whole->SetActive(true);
}

void destruction::OnCollisionEnter(const Collision& collision) {
    // A projectile counts by its Damage and not by its speed: at 34 a hit, 100 health goes 66, 32,
    // -2 and the third hit bursts the prop.
    if (auto* bullet = collision.gameObject ? collision.gameObject->GetComponent<BulletsDamage>() : nullptr) {
        Health -= bullet->Damage;
        if (Health <= 0) Crushing();
    } else if (collision.relativeVelocity.magnitude() > strength) {
        Crushing();
    }
}

void destruction::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Crushing();
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->SpawnVibration();
}

void destruction::OnPointerDown(const PointerEventData&) {
    if (!BreakByClick) return;
    Crushing();
    // Cleared after the burst, so further clicks are ignored.
    BreakByClick = false;
}

// Every call bursts and pays again. A prop may lack a renderer, a collider, a body or a sound.
void destruction::Crushing() {
    for (const Ref<GameObject>& whole : HidingObjs)
        if (whole) whole->SetActive(false);
    if (FX) FX->SetActive(true);
    if (auto* sound = gameObject()->GetComponent<AudioSource>()) sound->Play();
    // The whole stops being drawn and colliding before the chunks appear in its place.
    StopWhole();
    for (const Ref<GameObject>& chunk : Chunks)
        if (chunk) Burst(*chunk);
    // Without DestroyAftertime the burst prop and its chunks stay in the scene.
    if (DestroyAftertime) Invoke("DestructObject", time);
    Pay();
}

void destruction::StopWhole() {
    if (auto* renderer = gameObject()->GetComponent<Renderer>()) renderer->SetEnabled(false);
    if (auto* collider = gameObject()->GetComponent<Collider>()) collider->SetEnabled(false);
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->isKinematic = true;
}

void destruction::Burst(GameObject& chunk) {
    chunk.SetActive(true);
    auto* body = chunk.GetComponent<Rigidbody>();
    // A chunk without a body is shown where it is but not thrown.
    if (!body) return;
    body->AddRelativeForce(Vector3(0.0f, 0.0f, -ExplosionForce));
    // With ChunksRotation at 20 and draws from -5 to 5, the torque lies between -100 and 100 N·m;
    // z and x are drawn separately, so chunks tumble differently.
    body->AddRelativeTorque(Vector3(0.0f, 0.0f, -ChunksRotation * Random::Range(-kSpinDraw, kSpinDraw)));
    body->AddRelativeTorque(Vector3(-ChunksRotation * Random::Range(-kSpinDraw, kSpinDraw), 0.0f, 0.0f));
}

// The lobby has no money spawner: a burst there pays nothing.
void destruction::Pay() {
    if (MoneySpawner* spawner = gameObject()->scene()->FindObjectOfType<MoneySpawner>())
        spawner->SpawnMoneyAt(price, transform()->position());
}

void destruction::DestructObject() { Object::Destroy(gameObject()); }

}  // namespace mw
