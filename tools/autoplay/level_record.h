#pragma once
#include <string>

namespace mw {

// How one level the bot played went, as it saw it.
struct LevelRecord {
    std::string verdict;      // "completed", "failed", or "none" while undecided
    double seconds = 0.0;     // game seconds from the level's first frame to its verdict
    float healthLost = 0.0f;  // of the health bar
    std::string cause;        // of a loss: what stood nearest when the bar last fell ("enemy", "unseen")
};

}  // namespace mw
