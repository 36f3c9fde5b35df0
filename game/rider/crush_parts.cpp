/*
 * Detaches the debris, then starts the shrink and the removal side by side, each on its own timer.
 */
#include "game/rider/crush_parts.h"

#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(CrushParts);

void CrushParts::Start() {
    transform()->SetParent(nullptr, true);
    StartCoroutine(ShrinkParts());
    // The shrink ends at 3.5 + 0.8 = 4.3 s, well before this.
    Object::Destroy(gameObject(), kLifeSeconds);
}

Coroutine CrushParts::ShrinkParts() {
    co_await WaitForSeconds(kShrinkAfterSeconds);
    for (const Ref<GameObject>& part : parts)
        if (part) TransformTween::Scale(part->transform(), 0.0f, kShrinkSeconds).SetTarget(part.get());
}

}  // namespace mw
