#pragma once
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"

namespace mw {

// Pays a kill: a floating "+N" label rises on the interface and N goes into the wallet.
class MoneySpawner : public Component {
    MW_TYPE(MoneySpawner)
public:
    Prefab prefabMoney;         // a label with a UIMoney, which animates and removes it
    Ref<Transform> pointParent;
    Ref<Transform> pointSpawn;

    void SpawnMoney(int number);

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefabMoney", &MoneySpawner::prefabMoney)
            .Field("pointParent", &MoneySpawner::pointParent)
            .Field("pointSpawn", &MoneySpawner::pointSpawn)
            .Method("SpawnMoney", &MoneySpawner::SpawnMoney);
    }

private:
    GameObject* SpawnLabel(int number);
};

}  // namespace mw
