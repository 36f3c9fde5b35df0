#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "tools/autoplay/lobby_view.h"

namespace mw {

class Finger;
class Scene;
class WidgetTapper;

// Plays the lobby as a person would, one thing at a time with a pause between: drags a unit better
// than the worn skin onto the monowheel's field, drags one of two equal units onto the other, taps BUY
// while a platform is free and the balance covers the price, taps the cheapest booster upgrade it can
// pay for, and at last taps PLAY (once).
class LobbyPlayer {
public:
    static constexpr double kPause = 0.5;   // real seconds between two things done
    static constexpr int kDragSteps = 8;    // frames a drag takes to get there
    static constexpr int kMergeHold = 10;   // frames held on the other unit
    static constexpr int kEquipHold = 45;   // frames held on the field: the jump lands

    // One frame; realSeconds is the real clock.
    void Play(Scene& scene, Finger& finger, WidgetTapper& tapper, double realSeconds);
    bool pressedPlay() const { return pressedPlay_; }

private:
    // Goes on with a drag under way; false once there is none.
    bool Dragging(Finger& finger);
    void StartDrag(Finger& finger, Vector2 from, Vector2 to, int holdFrames);
    bool Equip(Finger& finger);
    bool Merge(Finger& finger);
    bool Shop(Finger& finger, WidgetTapper& tapper);

    LobbyView view_;
    std::vector<Vector2> dragPath_;
    size_t dragStep_ = 0;
    int holdFrames_ = 0;
    double nextMove_ = 0.0;
    bool pressedPlay_ = false;
};

}  // namespace mw
