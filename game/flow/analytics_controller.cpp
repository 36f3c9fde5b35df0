/*
 * Forwards level events to the Analytics service; the finish call puts the result first and the
 * level number last.
 */
#include "game/flow/analytics_controller.h"

#include "platform/services/analytics.h"

namespace mw {

MW_REGISTER_TYPE(AnalyticsController);

void AnalyticsController::LevelStart(int lvlNumber) { Analytics::LevelStart(lvlNumber); }

void AnalyticsController::LevelFinished(int lvlNumber, bool conditional) {
    Analytics::LevelFinish(conditional, 0, lvlNumber);
}

}  // namespace mw
