#include "game/rider/pointer_arrow.h"

#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace mw {
MW_REGISTER_TYPE(PointerArrow);

void PointerArrow::Awake() {
    if (_image) _image->SetEnabled(false);
    _isShown = false;
}

void PointerArrow::Show() {
    if (_isShown) return;
    _isShown = true;
    Restart(Grow());
}

void PointerArrow::Hide() {
    if (!_isShown) return;
    _isShown = false;
    Restart(Shrink());
}

// A hidden screen (the game screen after a verdict) cannot animate: the arrow takes its end state.
void PointerArrow::Restart(Coroutine animation) {
    StopCoroutine(animation_);
    if (gameObject()->activeInHierarchy()) {
        animation_ = StartCoroutine(std::move(animation));
        return;
    }
    transform()->SetLocalScale(_isShown ? Vector3::one() : Vector3::zero());
    if (_image) _image->SetEnabled(_isShown);
}

Coroutine PointerArrow::Grow() {
    if (_image) _image->SetEnabled(true);
    transform()->SetLocalScale(Vector3::zero());
    for (float t = 0.0f; t < 1.0f; t += kScaleRate * Time::deltaTime()) {
        transform()->SetLocalScale(Vector3::one() * t);
        co_await NextFrame();
    }
    transform()->SetLocalScale(Vector3::one());
}

Coroutine PointerArrow::Shrink() {
    for (float t = 0.0f; t < 1.0f; t += kScaleRate * Time::deltaTime()) {
        transform()->SetLocalScale(Vector3::one() * (1.0f - t));
        co_await NextFrame();
    }
    if (_image) _image->SetEnabled(false);
}

// The arrow is anchored at its parent's bottom-left corner, so its offset is the screen point in the parent's units.
void PointerArrow::SetIconPosition(Vector3 position, Quaternion rotation) {
    transform()->SetRotation(rotation);
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->PlaceAtScreenPoint(Vector2(position.x, position.y));
}

}  // namespace mw
