/*
 * Spreads a tap over two calls: Tap puts the finger down and sets a flag, and a later FinishTap
 * lifts it and clears the flag. With no tap under way, FinishTap leaves the finger alone.
 */
#include "tools/autoplay/widget_tapper.h"

#include "platform/ui/ui_system.h"
#include "tools/autoplay/finger.h"

namespace mw {

bool WidgetTapper::FinishTap(Finger& finger) {
    if (!tapping_) return false;
    finger.Lift();
    tapping_ = false;
    return true;
}

bool WidgetTapper::Tap(Finger& finger, const std::string& name) {
    for (const UiSystem::WidgetInfo& widget : UiSystem::Get().VisibleWidgets()) {
        if (widget.name != name) continue;
        finger.Down(Vector2(widget.rect.x + widget.rect.width * 0.5f, widget.rect.y + widget.rect.height * 0.5f));
        tapping_ = true;
        return true;
    }
    return false;
}

}  // namespace mw
