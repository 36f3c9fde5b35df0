/*
 * Grows a mine from zero to the scale it was placed with, while a coroutine counts down to
 * Blast::Detonate.
 */
#include "game/rider/mine.h"

#include "game/rider/blast.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(Mine);

void Mine::Start() {
    Vector3 size = transform()->localScale();
    transform()->SetLocalScale(Vector3::zero());
    TransformTween::Scale(transform(), size, kGrowSeconds);
    StartCoroutine(Fuse());
}

Coroutine Mine::Fuse() {
    co_await WaitForSeconds(kArmSeconds);
    if (anim) anim->SetEnabled(true);
    // The arming wait is already spent, so 2.5 - 0.8 leaves 1.7 s.
    co_await WaitForSeconds(kFuseSeconds - kArmSeconds);
    Blast::Detonate(*gameObject(), explosion.get(), effectExplosion.get());
}

}  // namespace mw
