#pragma once
#include "game/rider/bot_pointer.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mw {

// A group of enemies (its child objects) that heads for the monowheel as a whole, with an arrow while
// it is out of view; it goes, with its arrow, on the physics step after its last enemy left it.
class EnemyGroup : public Component {
    MW_TYPE(EnemyGroup)
public:
    Ref<NavMeshAgent> _agent;
    Ref<BotPointer> _botPointer;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("_agent", &EnemyGroup::_agent).Field("_botPointer", &EnemyGroup::_botPointer);
    }

private:
    Ref<Transform> _monowheel;
};

}  // namespace mw
