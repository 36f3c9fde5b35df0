#pragma once

namespace mw {

struct PointerEventData;

// Components that also derive from this hear when a drag starts (the first movement after
// the press) and ends (after the release's up and click).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace mw
