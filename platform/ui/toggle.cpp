/*
 * Holds an on/off state that clicks flip, keeping the graphic's active state in step.
 */
#include "platform/ui/toggle.h"

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(Toggle);

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic change before the event fires, so listeners already see the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    PlayClickSound();
    SetIsOn(!isOn_);
}

}  // namespace mw
