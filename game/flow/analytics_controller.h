#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// Reports level starts and finishes to the analytics service.
class AnalyticsController : public Component {
    MW_TYPE(AnalyticsController)
public:
    static void LevelStart(int lvlNumber);
    static void LevelFinished(int lvlNumber, bool conditional);
};

}  // namespace mw
