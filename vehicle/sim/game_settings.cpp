/*
 * Registers the options asset and fixes the platform answer at compile time.
 */
#include "vehicle/sim/game_settings.h"

namespace mw {

MW_REGISTER_TYPE(GameSettings);

bool GameSettings::IsMobilePlatform() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

}  // namespace mw
