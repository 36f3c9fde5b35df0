/*
 * Start launches two independent timers: a rise of random length and a removal after a fixed
 * delay. A rise drawn at 1.5 s is therefore cut off at 0.7 s, so labels climb at different speeds
 * and to different heights.
 */
#include "game/economy/ui_money.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/serializer.h"
#include "platform/tween/transform_tween.h"
#include "platform/ui/rect_transform.h"

namespace mw {
MW_REGISTER_TYPE(UIMoney);

void UIMoney::Start() {
    float duration = Random::Range(kMinRiseSeconds, kMaxRiseSeconds);
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
        // The label's object is the tween's target: the tween stops with it.
        Tween::To([rect] { return rect->anchoredPosition.y; }, [rect](float y) { rect->anchoredPosition.y = y; },
                  rect->anchoredPosition.y + kRiseBy, duration)
            .SetTarget(gameObject());
    } else {
        // Without a RectTransform the label moves by its local position instead.
        TransformTween::LocalMoveY(transform(), transform()->localPosition().y + kRiseBy, duration);
    }
    GameObject* label = gameObject();
    Tween::DelayedCall(kLifeSeconds, [label] { Object::Destroy(label); }, label);
}

}  // namespace mw
