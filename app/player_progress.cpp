/*
 * Registers the progress table's type and checks its values, returning a message for the first
 * problem found.
 */
#include "app/player_progress.h"

#include <cmath>

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(PlayerProgress);

std::string PlayerProgress::Problem() const {
    if (skins.empty() || boosterTimes.empty()) return "'skins' and 'boosterTimes' need an entry for level 1 at least";
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i] < 0 || skins[i] > 10)
            return "'skins' entry " + std::to_string(i) + " is " + std::to_string(skins[i]) + "; a skin is 0 to 10";
    // Negated so that NaN, which fails every comparison, is refused too; a plain < 0 would accept
    // it.
    for (size_t i = 0; i < boosterTimes.size(); ++i)
        if (!(boosterTimes[i] >= 0.0f)) return "'boosterTimes' entry " + std::to_string(i) + " is below 0";
    return {};
}

}  // namespace mw
