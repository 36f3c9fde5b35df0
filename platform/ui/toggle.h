#pragma once
#include "platform/core/event.h"
#include "platform/core/type_registry.h"
#include "platform/ui/selectable.h"

namespace mw {

// An on/off switch: a click flips it; graphic (the check mark) is shown while it is on.
class Toggle : public Selectable {
    MW_TYPE(Toggle)
public:
    Ref<GameObject> graphic;
    Event<bool> onValueChanged;

    template <class R>
    static void Reflect(R& r) {
        ReflectSelectable(r);
        r.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic).Method("SetIsOn", &Toggle::SetIsOn);
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // fires onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace mw
