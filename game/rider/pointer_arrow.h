#pragma once
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/ui/image.h"

namespace mw {

// One arrow at the screen's edge; it grows in and shrinks away over a quarter of a second.
class PointerArrow : public Component {
    MW_TYPE(PointerArrow)
public:
    static constexpr float kScaleRate = 4.0f;  // scale units per second of game time

    Ref<Image> _image;

    void Show();
    void Hide();
    // position: screen pixels from the bottom-left (the depth is not used); rotation about the screen's z.
    void SetIconPosition(Vector3 position, Quaternion rotation);
    bool isShown() const { return _isShown; }

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("_image", &PointerArrow::_image);
    }

private:
    void Restart(Coroutine animation);
    Coroutine Grow();
    Coroutine Shrink();

    bool _isShown = false;
    CoroutineHandle animation_;
};

}  // namespace mw
