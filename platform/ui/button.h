#pragma once
#include <vector>

#include "platform/core/event.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button_call.h"
#include "platform/ui/selectable.h"

namespace mw {

// A clickable widget. A click plays its click sound, runs the listeners of onClick, then the calls
// declared in data.
class Button : public Selectable {
    MW_TYPE(Button)
public:
    Event<> onClick;
    std::vector<ButtonCall> onClickCalls;  // data: "onClick"

    template <class R>
    static void Reflect(R& r) {
        ReflectSelectable(r);
        r.Field("onClick", &Button::onClickCalls).Method("Press", &Button::Click);
    }

    // Clicks the button as the pointer does; false (and nothing runs) when it is not interactable.
    bool Press();
    void OnPointerClick(const PointerEventData& event) override;

private:
    void Click() { Press(); }
};

}  // namespace mw
