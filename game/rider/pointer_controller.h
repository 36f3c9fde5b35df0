#pragma once
#include <map>

#include "game/rider/bot_pointer.h"
#include "game/rider/pointer_arrow.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"

namespace mw {

class Monowheel;

// The level's arrows to marked objects out of view: each arrow sits where the line from the monowheel
// to its object leaves the camera's view, turned towards that side.
class PointerController : public Component {
    MW_TYPE(PointerController)
public:
    static PointerController* Instance() { return instance_; }

    Ref<Transform> pointSpawn;  // the screen-wide widget the arrows are placed in
    Prefab _pointerPrefab;
    Ref<Camera> _camera;
    bool canShow = false;

    void AddToList(BotPointer* enemyPointer);
    // Removes the marker's arrow; an unknown marker is ignored.
    void RemoveFromList(BotPointer* enemyPointer);
    void ShowedPointer() { canShow = true; }
    static Quaternion GetIconRotation(int planeIndex);

    PointerArrow* ArrowOf(const BotPointer* marker) const;
    int arrowCount() const { return static_cast<int>(_dictionary.size()); }

    void Awake() override { instance_ = this; }
    void Start() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("pointSpawn", &PointerController::pointSpawn)
            .Field("_pointerPrefab", &PointerController::_pointerPrefab)
            .Field("_camera", &PointerController::_camera)
            .Method("ShowedPointer", &PointerController::ShowedPointer);
    }

private:
    void PlaceArrow(const FrustumPlanes& planes, Vector3 marker, PointerArrow& arrow) const;

    struct Entry {
        Ref<BotPointer> marker;
        Ref<PointerArrow> arrow;
    };

    Ref<Monowheel> _playerTransform;
    std::map<int, Entry> _dictionary;  // by the marker's instance id
    static inline Ref<PointerController> instance_;
};

}  // namespace mw
