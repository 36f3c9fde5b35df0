#include "game/flow/level.h"

#include <algorithm>

#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(Level);

// Gates open at these points in turn: a layout has at least one, each named once.
void Level::CheckLoaded(const LoadContext& context) const {
    if (pointsGates.empty()) context.Fail("pointsGates is empty; a layout needs at least one gate point");
    for (size_t i = 0; i < pointsGates.size(); ++i) {
        if (!pointsGates[i]) context.Fail(Log::Cat("pointsGates entry ", i, " names no object"));
        if (std::find(pointsGates.begin(), pointsGates.begin() + static_cast<long>(i), pointsGates[i]) !=
            pointsGates.begin() + static_cast<long>(i))
            context.Fail(Log::Cat("pointsGates entry ", i, " ('", pointsGates[i]->gameObject()->name(),
                                  "') is listed twice"));
    }
}

}  // namespace mw
