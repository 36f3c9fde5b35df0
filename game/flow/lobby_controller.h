#pragma once
#include "game/flow/grid_saver.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace mw {

// The lobby's play button: the lobby monowheel drives off, the loading screen comes up
// and the level scene is loaded.
class LobbyController : public Component {
    MW_TYPE(LobbyController)
public:
    static constexpr int kLevelScene = 2;
    static constexpr float kLoadScreenDelaySeconds = 1.0f;
    static constexpr float kLoadLevelDelaySeconds = 2.3f;

    Ref<GridSaver> _gridMonowheels;  // absent until the lobby has a merge grid
    Ref<Animator> animMonowheel;
    Ref<ParticleSystem> effect;

    void GO();

    template <class R>
    static void Reflect(R& r) {
        r.Field("_gridMonowheels", &LobbyController::_gridMonowheels)
            .Field("animMonowheel", &LobbyController::animMonowheel)
            .Field("effect", &LobbyController::effect)
            .Method("GO", &LobbyController::GO);
    }

private:
    Coroutine ShowLoadScreen();
    Coroutine LoadLevel();
};

}  // namespace mw
