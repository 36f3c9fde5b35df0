/*
 * Hands out one shared, read-only, default-constructed record, built on first use.
 */
#include "vehicle/sim/ground_config.h"

namespace mw {

const GroundConfig* GroundConfig::Empty() {
    static const GroundConfig empty;
    return &empty;
}

}  // namespace mw
