#pragma once
#include "common/grid_monowheel_type.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

namespace mw {

class GridMonowheels;
class GridPlatform;
class MonowheelField;
class MonowheelSkins;

// One unit of the merge grid. Picked up, it is dragged over the grid: touching a platform with a
// unit of its level it merges into the next level there; over a free platform it moves there. Let
// go over the monowheel field it becomes the monowheel's skin; let go elsewhere, it returns to its
// platform.
class GridMonowheel : public Component {
    MW_TYPE(GridMonowheel)
public:
    static constexpr float kLiftHeight = 0.8f;      // m
    static constexpr float kLiftSeconds = 0.5f;
    static constexpr float kPunchScale = 0.08f;     // added to each axis at the swing's peak
    static constexpr float kPunchSeconds = 1.0f;
    static constexpr int kPunchVibrato = 3;
    static constexpr float kJumpHeight = 4.0f;      // m
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kEquipDelaySeconds = 0.4f;  // game time

    Ref<GameObject> monowheel;
    Ref<ParticleSystem> effectSpawn;
    Ref<Transform> unitTransform;
    Ref<Transform> startPosUnit;
    int index = 0;  // the skin this unit gives: its template index, level - 1

    GridMonowheelType Type() const { return _type; }
    void SpawnImpact();
    void SelectedGridPlatform(GridPlatform* platform) { _gridPlatform = platform; }
    GridPlatform* Platform() const { return _gridPlatform.get(); }
    // Clears its platform (back to the normal look) and removes the unit.
    void DestroyedUnit();
    bool isLocked() const { return isLock; }

    // The unit let go over the platform: merged with an equal unit, or moved onto it when it is
    // free (and set down there). False when neither can be.
    bool DropOn(GridPlatform& platform);
    // Starts the jump onto the monowheel field; false (nothing done) when its skin is already worn.
    bool TryEquip(MonowheelField& field);
    // Whether letting go over the field would wear this unit's skin.
    bool WouldWear(MonowheelField& field) const;

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("_type", &GridMonowheel::_type)
            .Field("index", &GridMonowheel::index)
            .Field("monowheel", &GridMonowheel::monowheel)
            .Field("effectSpawn", &GridMonowheel::effectSpawn)
            .Field("unitTransform", &GridMonowheel::unitTransform)
            .Field("startPosUnit", &GridMonowheel::startPosUnit);
    }

private:
    // What touching a platform does: a merge with an equal unit; a move onto it when it is free.
    bool TryMerge(GridPlatform& platform);
    bool TryMove(GridPlatform& platform);
    void ReturnPostition();
    Coroutine Equip(Ref<MonowheelField> field, Ref<MonowheelSkins> skins);

    GridMonowheelType _type = GridMonowheelType::Lvl1;
    bool isMegreUnit = false;
    bool isLock = false;
    bool isLifted_ = false;
    Vector3 positionOffset;
    Ref<Camera> _camera;
    Ref<GridPlatform> _gridPlatform;
    Ref<GridMonowheels> _gridMonowheels;
    Ref<MonowheelField> overField_;  // the field the unit is held over, if any
    Tween lift_;
};

}  // namespace mw
