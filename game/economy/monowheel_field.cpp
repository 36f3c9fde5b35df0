/*
 * Skin change fires an animator trigger and an effect, the drop mark toggles separately; each
 * absent reference is skipped.
 */
#include "game/economy/monowheel_field.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(MonowheelField);

void MonowheelField::SkinChange() {
    if (anim) anim->SetTrigger("SkinChange");
    if (effect) effect->Play();
}

void MonowheelField::ShowDropMark(bool isShown) {
    if (dropMark) dropMark->SetActive(isShown);
}

}  // namespace mw
