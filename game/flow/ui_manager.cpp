/*
 * Collects the object names of the screens that are set and really visible; a screen under an
 * inactive parent is left out.
 */
#include "game/flow/ui_manager.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(UIManager);

std::vector<std::string> UIManager::ShownScreens() const {
    std::vector<std::string> names;
    for (const Ref<GameObject>* screen :
         {&gameScreen, &moneyScreen, &settingsScreen, &shopScreen, &loadScreen, &loseScreen, &winScreen})
        if (*screen && (*screen)->activeInHierarchy()) names.push_back((*screen)->name());
    return names;
}

}  // namespace mw
