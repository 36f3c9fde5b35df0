// Console command that drops a test car into the running scene.
#include "platform/core/console.h"
#include "platform/core/load_context.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace mw {
namespace {

constexpr float kDistanceAhead = 8.0f;  // m in front of the camera
constexpr float kDropHeight = 0.3f;     // m above the ground the car's wheels are let go from
constexpr float kRestHeight = 0.55f;    // m from the template's origin down to its tyres at rest
constexpr float kGroundSearch = 50.0f;  // m above and below the spot searched for ground

// The spot ahead of the camera (facing its way), else the origin; lifted onto the ground below.
void PlaceAhead(Vector3& position, Quaternion& rotation) {
    position = Vector3::zero();
    rotation = Quaternion::identity();
    if (Camera* camera = Camera::main()) {
        Vector3 ahead = Vector3::ProjectOnPlane(camera->transform()->forward(), Vector3::up());
        if (ahead.sqrMagnitude() < 1e-6f) ahead = Vector3::ProjectOnPlane(camera->transform()->up(), Vector3::up());
        ahead = ahead.normalized();
        position = camera->transform()->position() + ahead * kDistanceAhead;
        rotation = Quaternion::LookRotation(ahead);
    }
    Physics::SyncTransforms();
    RaycastHit hit;
    Vector3 from = position + Vector3::up() * kGroundSearch;
    if (Physics::Raycast(from, Vector3::down(), hit, 2 * kGroundSearch)) position.y = hit.point.y;
    position.y += kRestHeight + kDropHeight;
}

CommandResult SpawnCommand(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "car") return CommandResult::Fail("usage: spawn car");
    if (!Engine::HasCurrent()) return CommandResult::Fail("spawn: no engine running");
    Vector3 position;
    Quaternion rotation;
    PlaceAhead(position, rotation);
    GameObject* car = nullptr;
    try {
        car = Instantiate(Prefab{"TestCar"}, position, rotation);
    } catch (const DataError& e) {
        return CommandResult::Fail(std::string("spawn: ") + e.what());
    }
    if (!car) return CommandResult::Fail("spawn: the template 'TestCar' could not be built");
    Vector3 at = car->transform()->position();
    return CommandResult::Ok(Log::Cat("spawned ", car->name(), " at ", at.x, " ", at.y, " ", at.z));
}

}  // namespace

MW_CONSOLE_COMMAND("spawn", "spawn car: drops a test car in front of the camera (or at the origin)", SpawnCommand);

}  // namespace mw
