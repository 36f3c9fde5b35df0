#include "vehicle/sim/layer_settings.h"

namespace mw {

MW_REGISTER_TYPE(LayerSettings);

}  // namespace mw
