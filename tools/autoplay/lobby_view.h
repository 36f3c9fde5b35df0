#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace mw {

class Scene;

// The lobby as a player sees it: the units standing on the grid's platforms (their level and where
// they show on the screen), the free platforms, the monowheel's field and the skin it wears, the
// balance and the prices on the buttons. Read from the scene's objects and the shown labels.
class LobbyView {
public:
    struct Unit {
        int level = 0;      // 1 to 11, as its model and label show
        Vector2 onScreen;   // pixels from the bottom-left
    };

    // Looks at the lobby now; false when it is no lobby (no grid or no camera).
    bool Look(Scene& scene);

    const std::vector<Unit>& units() const { return units_; }
    int freePlatforms() const { return freePlatforms_; }
    Vector2 field() const { return field_; }
    int wornLevel() const { return wornLevel_; }  // the level of the unit whose skin the monowheel wears
    long money() const { return money_; }
    // A shown button's price; nullopt when it shows none or "MAX".
    std::optional<long> PriceOf(const std::string& button) const;

    // "1.01K" and the like back into a number (the money bar's own shortening); nullopt for other text.
    static std::optional<long> ReadAmount(const std::string& text);

private:
    std::vector<Unit> units_;
    int freePlatforms_ = 0;
    Vector2 field_;
    int wornLevel_ = 1;
    long money_ = 0;
    std::vector<std::pair<std::string, std::string>> labels_;  // shown label paths and texts
};

}  // namespace mw
