/*
 * Plays the lobby one move at a time: it wears a better unit, else merges a pair, else shops, and
 * taps play when none of these made a move. Each call either carries on a drag under way or, after
 * a pause, looks at the lobby afresh and starts the next move, so a choice rests on what the last
 * move left.
 */
#include "tools/autoplay/lobby_player.h"

#include <algorithm>

#include "tools/autoplay/finger.h"
#include "tools/autoplay/widget_tapper.h"

namespace mw {
namespace {

constexpr int kTopLevel = 11;  // two of these would merge back into the first level
constexpr const char* kUpgrades[] = {"UpgradeRocket", "UpgradeMine", "UpgradeBlades"};

}  // namespace

void LobbyPlayer::Play(Scene& scene, Finger& finger, WidgetTapper& tapper, double realSeconds) {
    // Dragging is tested first because it also moves the finger: the pause must not hold up a drag
    // under way.
    if (Dragging(finger) || pressedPlay_ || realSeconds < nextMove_ || !view_.Look(scene)) return;
    nextMove_ = realSeconds + kPause;
    if (Equip(finger) || Merge(finger) || Shop(finger, tapper)) return;
    pressedPlay_ = tapper.Tap(finger, "PlayButton");
}

bool LobbyPlayer::Dragging(Finger& finger) {
    if (dragPath_.empty()) return false;
    if (dragStep_ < dragPath_.size()) {
        finger.MoveTo(dragPath_[dragStep_++]);
    } else if (holdFrames_-- <= 0) {
        finger.Lift();
        dragPath_.clear();
    }
    return true;
}

void LobbyPlayer::StartDrag(Finger& finger, Vector2 from, Vector2 to, int holdFrames) {
    finger.Down(from);
    dragPath_.clear();
    for (int i = 1; i <= kDragSteps; ++i) dragPath_.push_back(Vector2::Lerp(from, to, static_cast<float>(i) / kDragSteps));
    dragStep_ = 0;
    holdFrames_ = holdFrames;
}

bool LobbyPlayer::Equip(Finger& finger) {
    const std::vector<LobbyView::Unit>& units = view_.units();
    auto best = std::max_element(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    if (best == units.end() || best->level <= view_.wornLevel()) return false;
    StartDrag(finger, best->onScreen, view_.field(), kEquipHold);
    return true;
}

bool LobbyPlayer::Merge(Finger& finger) {
    std::vector<LobbyView::Unit> units = view_.units();
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    // Sorting puts equal levels side by side, so neighbours suffice and the lowest pair goes
    // first: 3, 1, 3, 1 merges the ones.
    for (size_t i = 0; i + 1 < units.size(); ++i) {
        if (units[i].level != units[i + 1].level || units[i].level >= kTopLevel) continue;
        StartDrag(finger, units[i].onScreen, units[i + 1].onScreen, kMergeHold);
        return true;
    }
    return false;
}

bool LobbyPlayer::Shop(Finger& finger, WidgetTapper& tapper) {
    long money = view_.money();
    std::optional<long> unitPrice = view_.PriceOf("BuyButton");
    if (view_.freePlatforms() > 0 && unitPrice && *unitPrice <= money) return tapper.Tap(finger, "BuyButton");
    const char* cheapest = nullptr;
    // Starting one above the money lets a price equal to it pass: with 50, an upgrade at 50
    // qualifies and one at 51 does not.
    long lowest = money + 1;
    for (const char* upgrade : kUpgrades) {
        std::optional<long> price = view_.PriceOf(upgrade);
        if (price && *price < lowest) {
            lowest = *price;
            cheapest = upgrade;
        }
    }
    return cheapest && tapper.Tap(finger, cheapest);
}

}  // namespace mw
