/*
 * Keeps a map of markers and their arrows and, late in each frame, moves each arrow to where the
 * line from the monowheel to its marker crosses a side of the camera's view. AddToList and
 * RemoveFromList fill and empty the map that LateUpdate walks. Start finds the monowheel and falls
 * back to the main camera; while either is absent, no arrow is moved.
 */
#include "game/rider/pointer_controller.h"

#include <algorithm>
#include <limits>

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(PointerController);

namespace {
// The loop in PlaceArrow stops after these, so the planes that follow them never decide where an
// arrow goes.
constexpr int kSidePlanes = 4;  // left, right, bottom, top
}  // namespace

void PointerController::Start() {
    _playerTransform = gameObject()->scene()->FindObjectOfType<Monowheel>();
    if (!_camera) _camera = Camera::main();
    canShow = true;
}

void PointerController::AddToList(BotPointer* enemyPointer) {
    if (!enemyPointer || _dictionary.contains(enemyPointer->GetInstanceID())) return;
    GameObject* object = Instantiate(_pointerPrefab, pointSpawn.get());
    PointerArrow* arrow = object ? object->GetComponent<PointerArrow>() : nullptr;
    if (object && !arrow) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] PointerController: template ", _pointerPrefab.name,
                            " has no PointerArrow"));
        Object::Destroy(object);
    }
    // Stored even when no arrow could be made: a repeated call then returns early instead of
    // building and logging again, and LateUpdate skips the entry.
    _dictionary[enemyPointer->GetInstanceID()] = Entry{enemyPointer, arrow};
}

void PointerController::RemoveFromList(BotPointer* enemyPointer) {
    if (!enemyPointer) return;
    auto found = _dictionary.find(enemyPointer->GetInstanceID());
    if (found == _dictionary.end()) return;
    if (found->second.arrow) Object::Destroy(found->second.arrow->gameObject());
    _dictionary.erase(found);
}

PointerArrow* PointerController::ArrowOf(const BotPointer* marker) const {
    auto found = marker ? _dictionary.find(marker->GetInstanceID()) : _dictionary.end();
    return found == _dictionary.end() ? nullptr : found->second.arrow.get();
}

// The index follows the plane order above; the top side needs no turn and the others turn about z
// from there.
Quaternion PointerController::GetIconRotation(int planeIndex) {
    switch (planeIndex) {
        case 0: return Quaternion::Euler(0.0f, 0.0f, 90.0f);
        case 1: return Quaternion::Euler(0.0f, 0.0f, -90.0f);
        case 2: return Quaternion::Euler(0.0f, 0.0f, 180.0f);
        case 3: return Quaternion::Euler(0.0f, 0.0f, 0.0f);
        default: return Quaternion::identity();
    }
}

void PointerController::LateUpdate() {
    if (!canShow || !_camera || !_playerTransform) return;
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*_camera);
    for (auto& [id, entry] : _dictionary)
        if (entry.marker && entry.arrow) PlaceArrow(planes, entry.marker->transform()->position(), *entry.arrow);
}

// The arrow goes where the line from the monowheel to the marker leaves the view; it shows only when
// the marker lies beyond that point. A marker at the monowheel's own place has no direction: hidden.
void PointerController::PlaceArrow(const FrustumPlanes& planes, Vector3 marker, PointerArrow& arrow) const {
    Vector3 start = _playerTransform->transform()->position();
    Vector3 toMarker = marker - start;
    float length = toMarker.magnitude();
    // If the ray meets none of the side planes, this stays infinite and the clamp below brings it
    // down to length, which hides the arrow.
    float distance = std::numeric_limits<float>::infinity();
    int side = 0;
    if (length > 0.0f) {
        Ray ray(start, toMarker / length);
        for (int i = 0; i < kSidePlanes; ++i) {
            float enter = 0.0f;
            if (planes[i].Raycast(ray, enter) && enter < distance) {
                distance = enter;
                side = i;
            }
        }
    }
    // With the marker 20 m away and the nearest plane at 8 m, the edge lies 0.4 of the way along
    // and the arrow shows; a plane at 30 m is clamped to 20, the edge is the marker itself and the
    // arrow hides.
    distance = std::clamp(distance, 0.0f, length);
    Vector3 edge = length > 0.0f ? start + toMarker * (distance / length) : start;
    if (length > distance)
        arrow.Show();
    else
        arrow.Hide();
    // Done after Hide as well, so an arrow that is still shrinking keeps following the edge.
    arrow.SetIconPosition(_camera->WorldToScreenPoint(edge), GetIconRotation(side));
}

}  // namespace mw
