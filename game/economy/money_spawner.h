#pragma once
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector3.h"
#include "platform/ui/rect_transform.h"

namespace mw {

// Pays a kill: a floating "+N" label rises on the interface and N goes into the wallet.
class MoneySpawner : public Component {
    MW_TYPE(MoneySpawner)
public:
    Prefab prefabMoney;         // a label with a UIMoney, which animates and removes it
    Ref<Transform> pointParent;
    Ref<Transform> pointSpawn;
    Ref<RectTransform> ceiling;  // a label over a far kill starts low enough to end its rise under it

    static constexpr float kLabelHeight = 2.0f;  // m above the point where the money was earned

    void SpawnMoney(int number);
    // The same, with the label rising over the world point (at pointSpawn when the camera cannot see it).
    void SpawnMoneyAt(int number, Vector3 worldPoint);

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefabMoney", &MoneySpawner::prefabMoney)
            .Field("pointParent", &MoneySpawner::pointParent)
            .Field("pointSpawn", &MoneySpawner::pointSpawn)
            .Field("ceiling", &MoneySpawner::ceiling)
            .Method("SpawnMoney", &MoneySpawner::SpawnMoney);
    }

private:
    GameObject* SpawnLabel(int number);
    void PlaceOver(GameObject& label, Vector3 worldPoint) const;
    float HighestStart(const RectTransform& label) const;
};

}  // namespace mw
