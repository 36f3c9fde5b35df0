#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/ui/text_label.h"

namespace mw {

// The graphics quality switch: shows "Quality: NAME" of the level in use; a click moves to the next
// level (after the last, the first), stores it as the player's choice and applies it.
class QualitySwitch : public Component {
    MW_TYPE(QualitySwitch)
public:
    Ref<TextLabel> CurrentFpsText;

    void Start() override;
    void OnClick();

    template <class R>
    static void Reflect(R& r) {
        r.Field("CurrentFpsText", &QualitySwitch::CurrentFpsText).Method("OnClick", &QualitySwitch::OnClick);
    }

private:
    void ShowLevel();
};

}  // namespace mw
