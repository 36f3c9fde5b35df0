#pragma once
#include <string>

namespace mw {

class Finger;

// Taps buttons by the name a player reads off them: the finger goes down on the shown widget's
// middle in one frame and lifts in the next.
class WidgetTapper {
public:
    // Lifts a tap's finger when one is down (true: this frame is taken).
    bool FinishTap(Finger& finger);
    // Starts a tap on the shown widget of that name; false when none shows.
    bool Tap(Finger& finger, const std::string& name);

private:
    bool tapping_ = false;
};

}  // namespace mw
