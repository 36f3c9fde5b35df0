/*
 * Runs a button's click, for pointer and data-declared calls alike, through the single path of
 * Press.
 */
#include "platform/ui/button.h"

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(Button);

bool Button::Press() {
    if (!IsInteractable()) return false;
    PlayClickSound();
    Ref<Button> self(this);
    onClick.Invoke();
    // Loops over a copy, since a call may change the list or destroy the button, which self then
    // shows.
    for (const ButtonCall& call : std::vector<ButtonCall>(onClickCalls)) {
        if (!self) break;
        call.Invoke(*gameObject()->scene(), gameObject()->name());
    }
    return true;
}

void Button::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

}  // namespace mw
