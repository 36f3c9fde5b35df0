#pragma once
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

namespace mw {

// The loading scene's director: the very first launch goes straight into a level,
// every later launch to indexScene.
class LoadGame : public Component {
    MW_TYPE(LoadGame)
public:
    static constexpr int kLevelScene = 2;

    int indexScene = 1;
    bool isFirstLoad = false;

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("indexScene", &LoadGame::indexScene).Field("isFirstLoad", &LoadGame::isFirstLoad);
    }

private:
    Coroutine LoadAsync();
};

}  // namespace mw
