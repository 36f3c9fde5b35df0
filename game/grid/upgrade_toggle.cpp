#include "game/grid/upgrade_toggle.h"

#include <set>

#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(UpgradeToggle);

void UpgradeToggle::CheckLoaded(const LoadContext& context) const {
    std::set<std::string> ids;
    for (size_t i = 0; i < upgradeBoosterButtons.size(); ++i) {
        if (!upgradeBoosterButtons[i]) context.Fail(Log::Cat("upgradeBoosterButtons ", i, " is missing"));
        const std::string& id = upgradeBoosterButtons[i]->idButton;
        if (!ids.insert(id).second)
            context.Fail(Log::Cat("upgradeBoosterButtons ", i, " has the idButton \"", id, "\" of an earlier one"));
    }
}

// Shown at the first affordable upgrade; hidden for each that is not, so with no buttons it stays as it is.
void UpgradeToggle::FixedUpdate() {
    if (!toggle) return;
    for (const auto& button : upgradeBoosterButtons) {
        if (!button) continue;
        if (button->IsAffordable()) {
            toggle->SetActive(true);
            return;
        }
        toggle->SetActive(false);
    }
}

}  // namespace mw
