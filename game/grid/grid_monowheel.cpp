/*
 * Carries a unit from the press that lifts it to a merge, a move, an equip or a return. Dragging
 * sets x and z while a tween drives the height, and trigger contacts merge or move the unit before
 * it is let go; the release then equips it or sets it down on the platform it now belongs to.
 * DropOn and TryEquip reach the same results without a pointer. isMegreUnit and isLock mark a unit
 * that is being used up: they are not cleared here, and they block further merges, moves and
 * equips.
 */
#include "game/grid/grid_monowheel.h"

#include "game/economy/monowheel_field.h"
#include "game/economy/monowheel_skins.h"
#include "game/flow/tutorial.h"
#include "game/grid/grid_monowheels.h"
#include "game/grid/grid_platform.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/pointer_event_data.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/store/save_group.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(GridMonowheel);

namespace {

constexpr const char* kPlatformTag = "Player";
constexpr const char* kFieldTag = "MonowheelField";

Vector3 ScreenPoint(const PointerEventData& event) { return Vector3(event.position.x, event.position.y, 0.0f); }

}  // namespace

void GridMonowheel::CheckLoaded(const LoadContext& context) const {
    if (!GridPlatform::IsUnitLevel(_type))
        context.Fail(Log::Cat("_type is ", static_cast<int>(_type), "; a unit's level is 1 to 11"));
}

void GridMonowheel::Awake() {
    _camera = Camera::main();
    _gridMonowheels = gameObject()->scene()->FindObjectOfType<GridMonowheels>();
}

void GridMonowheel::SpawnImpact() {
    if (effectSpawn) effectSpawn->Play();
    if (monowheel)
        TransformTween::PunchScale(monowheel->transform(), Vector3(kPunchScale, kPunchScale, kPunchScale),
                                   kPunchSeconds, kPunchVibrato, 1.0f);
}

void GridMonowheel::DestroyedUnit() {
    if (GridPlatform* platform = _gridPlatform.get()) {
        platform->ChangePlatfrom(false);
        // Cleared only while the platform still lists this unit, so another unit that has taken
        // the place stays registered.
        if (platform->Monowheel() == this) platform->RemoveGridUnit();
    }
    Object::Destroy(gameObject());
}

void GridMonowheel::OnPointerDown(const PointerEventData& event) {
    if (isLock || isMegreUnit || !_camera || !_gridMonowheels) return;
    isLifted_ = true;
    // The offset is kept in screen space, depth included. With the pointer at (300, 200) and the
    // unit projected to (290, 205, 12) it is (10, -5, -12); a drag to (400, 200) then asks for
    // (390, 205, 12), so the unit neither jumps to the pointer nor loses its depth.
    positionOffset = ScreenPoint(event) - _camera->WorldToScreenPoint(transform()->position());
    lift_.Kill();
    lift_ = TransformTween::MoveY(transform(), transform()->position().y + kLiftHeight, kLiftSeconds);
    // The true given here is matched by a false on release, merge or equip; a new way to end a
    // drag needs that call too.
    _gridMonowheels->SearchUnits(_gridPlatform.get(), _type, true);
}

void GridMonowheel::OnDrag(const PointerEventData& event) {
    if (!isLifted_ || isLock || !_camera) return;
    Vector3 point = _camera->ScreenToWorldPoint(ScreenPoint(event) - positionOffset);
    Vector3 position = transform()->position();
    // The height is left alone because the lift tween may still be changing it.
    transform()->SetPosition(Vector3(point.x, position.y, point.z));
}

// Let go over the monowheel's field, the unit is worn; anywhere else it goes back to its platform.
void GridMonowheel::OnPointerUp(const PointerEventData& /*event*/) {
    if (!isLifted_ || isLock) return;
    isLifted_ = false;
    if (_gridMonowheels) _gridMonowheels->SearchUnits(_gridPlatform.get(), _type, false);
    if (MonowheelField* field = overField_.get()) {
        field->ShowDropMark(false);
        if (TryEquip(*field)) return;
    }
    ReturnPostition();
}

void GridMonowheel::ReturnPostition() {
    GridPlatform* platform = _gridPlatform.get();
    if (!platform) return;
    Vector3 spawn = platform->PointSpawn()->position();
    // Stopping the lift first keeps two tweens from driving the same height. The unit snaps to the
    // platform in x and z but keeps its present height, from which the new tween lowers it.
    lift_.Kill();
    transform()->SetPosition(Vector3(spawn.x, transform()->position().y, spawn.z));
    lift_ = TransformTween::MoveY(transform(), spawn.y, kLiftSeconds).OnComplete([this] {
        if (unitTransform && startPosUnit) unitTransform->SetPosition(startPosUnit->position());
    });
}

void GridMonowheel::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kPlatformTag)) {
        if (auto* platform = other.GetComponent<GridPlatform>()) TryMerge(*platform);
    } else if (other.CompareTag(kFieldTag)) {
        overField_ = other.GetComponent<MonowheelField>();
        if (overField_ && isLifted_ && WouldWear(*overField_)) overField_->ShowDropMark(true);
    }
}

void GridMonowheel::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kFieldTag)) return;
    if (overField_) overField_->ShowDropMark(false);
    overField_ = nullptr;
}

// Tried for as long as the contact lasts, so a platform that becomes free under a waiting unit can
// still take it. Once the unit belongs there, further calls do nothing.
void GridMonowheel::OnTriggerStay(Collider& other) {
    if (!other.CompareTag(kPlatformTag)) return;
    if (auto* platform = other.GetComponent<GridPlatform>()) TryMove(*platform);
}

// A merge has already destroyed this unit, so only a move needs the set-down, which a drag would
// get from the release.
bool GridMonowheel::DropOn(GridPlatform& platform) {
    if (TryMerge(platform)) return true;
    if (!TryMove(platform)) return false;
    ReturnPostition();
    return true;
}

// The two units and the new one change the grid together: one save group. A unit on its equip jump
// merges with nothing.
bool GridMonowheel::TryMerge(GridPlatform& platform) {
    GridMonowheel* other = platform.Monowheel();
    if (isMegreUnit || isLock || !_gridMonowheels || !other || other == this || other->isLock || platform.Type() != _type)
        return false;
    isMegreUnit = true;
    SaveGroup group;
    // The order matters: the other unit leaves first so that the target is free for the new one,
    // then this unit frees its own platform, and the grid is saved once both are done.
    // NextUnitSpawn gets the old level: two Lvl2 units pass Lvl2 and leave a Lvl3.
    other->DestroyedUnit();
    _gridMonowheels->SearchUnits(_gridPlatform.get(), _type, false);
    _gridMonowheels->NextUnitSpawn(&platform, _type);
    DestroyedUnit();
    _gridMonowheels->SavedGrid();
    group.Commit();
    Audio::PlayOneShot("merge");
    return true;
}

// During the equip jump the unit belongs to no platform it flies over.
bool GridMonowheel::TryMove(GridPlatform& platform) {
    if (isMegreUnit || isLock || !_gridMonowheels || platform.IsFullPlatform() || &platform == _gridPlatform.get())
        return false;
    // The old platform lets go before the new one is recorded, so the unit is not listed on two
    // platforms.
    if (GridPlatform* own = _gridPlatform.get(); own && own->Monowheel() == this) own->RemoveGridUnit();
    _gridPlatform = &platform;
    platform.AddUnit(this);
    _gridMonowheels->SavedGrid();
    return true;
}

// Silent: TryEquip says why not.
bool GridMonowheel::WouldWear(MonowheelField& field) const {
    auto* skins = field.GetComponentInParent<MonowheelSkins>();
    // These conditions mirror those of TryEquip and must change with them, or the drop mark would
    // promise an equip that the release refuses.
    return !isMegreUnit && !isLock && skins && skins->GetIndexSkin() != index && skins->IsValidIndex(index);
}

bool GridMonowheel::TryEquip(MonowheelField& field) {
    if (isMegreUnit || isLock) return false;
    auto* skins = field.GetComponentInParent<MonowheelSkins>();
    if (!skins) {
        Log::Error(Log::Cat("[", field.gameObject()->name(), "] MonowheelField without MonowheelSkins in its parents"));
        return false;
    }
    if (skins->GetIndexSkin() == index) return false;
    if (!skins->IsValidIndex(index)) {
        Log::Warning(Log::Cat("[", gameObject()->name(), "] GridMonowheel: no skin ", index, "; not equipped"));
        return false;
    }
    // Locked before the jump, since the flight can touch platforms and would otherwise merge or
    // move the unit. Its own platform goes on listing it until Equip makes the swap.
    isLock = true;
    isLifted_ = false;
    lift_.Kill();
    lift_ = TransformTween::Jump(transform(), skins->transform()->position(), kJumpHeight, 1, kJumpSeconds);
    StartCoroutine(Equip(&field, skins));
    return true;
}

// The worn skin comes back to the grid as a unit on this unit's platform, and this unit's skin is
// worn: both stored in one save group.
Coroutine GridMonowheel::Equip(Ref<MonowheelField> field, Ref<MonowheelSkins> skins) {
    // The wait of 0.4 s is shorter than the 0.5 s jump, so the swap happens shortly before the
    // landing. Field, skins or grid may be gone by then, hence the test that follows.
    co_await WaitForSeconds(kEquipDelaySeconds);
    if (!field || !skins || !_gridMonowheels) co_return;
    {
        SaveGroup group;
        _gridMonowheels->SearchUnits(_gridPlatform.get(), _type, false);
        if (GridPlatform* platform = _gridPlatform.get()) {
            if (platform->Monowheel() == this) platform->RemoveGridUnit();
            // The worn index must be read before SetNewSkin replaces it. With skin 2 worn and a
            // unit of index 4, a unit for skin 2 appears on the platform and 4 is then worn.
            _gridMonowheels->SpawnUnit(platform, skins->GetIndexSkin(), false);
        }
        field->SkinChange();
        skins->SetNewSkin(index);
        _gridMonowheels->SavedGrid();
        group.Commit();
    }
    Audio::PlayOneShot("equip");
    // Runs after the group's block has closed, so the tutorial's own save is not part of the swap.
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActivePart();
    Object::Destroy(gameObject());
}

}  // namespace mw
