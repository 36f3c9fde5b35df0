/*
 * Tracks pressed and hovered flags from pointer events and turns them, with interactability, into
 * one tint for the target graphic.
 */
#include "platform/ui/selectable.h"

#include "platform/audio/audio.h"

namespace mw {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Cleared so that a widget enabled again does not start out pressed or highlighted.
void Selectable::OnDisable() { pressed_ = hovered_ = false; }

Color Selectable::currentColor() const {
    // The order sets the priority: disabled wins over pressed, and pressed over hovered.
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    return hovered_ ? highlightedColor : normalColor;
}

void Selectable::ApplyTint() {
    if (targetGraphic) targetGraphic->SetTint(currentColor());
}

void Selectable::PlayClickSound() const {
    if (!clickSound.empty()) Audio::PlayOneShot(clickSound);
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEventData& /*event*/) { pressed_ = false; }
void Selectable::OnPointerEnter(const PointerEventData& /*event*/) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData& /*event*/) { hovered_ = false; }

}  // namespace mw
