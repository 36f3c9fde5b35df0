#include "game/grid/grid_button.h"

#include "game/flow/tutorial.h"
#include "platform/audio/audio.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(GridButton);

// Loaded at creation, so a purchase before the first frame counts from the stored number.
void GridButton::Awake() { LoadCount(kCountKey); }

void GridButton::Start() { ShowPrice(); }

GridMonowheel* GridButton::Buy() {
    GridMonowheel* unit = nullptr;
    if (!gridMonowheels || gridMonowheels->IsFullGrid() ||
        !Purchase(kCountKey, [&] { unit = gridMonowheels->SetNewUnit(); })) {
        Refuse();
        return nullptr;
    }
    Audio::PlayOneShot("purchase");
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActivePart();
    return unit;
}

}  // namespace mw
