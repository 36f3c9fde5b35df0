#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/vector3.h"

namespace mw {

class NavWorld;

// Moves its object on the scene's navigation mesh, as one member of the scene's crowd.
// While enabled the agent owns its object's world position: a moving parent does not drag it, and a
// position set by hand is taken as a Warp at the next step. Disabling parks it (it stops and leaves the
// crowd); enabling places it where its object is then. Agents move once per physics step.
class NavMeshAgent : public Component {
    MW_TYPE(NavMeshAgent)
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // Serialized settings (same names in JSON); changes apply at the next step.
    float speed = 3.5f;             // m/s, top speed along the path (0 stands still, keeps the path)
    float acceleration = 8.0f;      // m/s², also the braking towards the stopping distance
    float angularSpeed = 120.0f;    // degrees/s, turning towards the direction of travel
    float stoppingDistance = 0.0f;  // m, stops this far from the destination along the path
    float radius = 0.5f;            // m
    float height = 2.0f;            // m
    int obstacleAvoidanceType = 4;  // 0 none .. 4 high quality
    bool updateRotation = true;     // face the direction of travel
    float baseOffset = 0.0f;        // m, the object's pivot above the mesh surface

    // Heads for the mesh point nearest the target; false when no mesh point lies near it.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    // Jumps to the mesh point nearest the position (moving the object there now) and keeps its
    // destination; false, staying put, when no mesh point lies near it.
    bool Warp(Vector3 position);
    float remainingDistance() const;  // m, along the path; 0 without one
    bool hasPath() const;             // a destination it is heading for (its path may still be planned)
    Vector3 velocity() const;         // m/s
    bool isOnNavMesh() const;
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &NavMeshAgent::speed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("radius", &NavMeshAgent::radius)
            .Field("height", &NavMeshAgent::height)
            .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
            .Field("updateRotation", &NavMeshAgent::updateRotation)
            .Field("baseOffset", &NavMeshAgent::baseOffset);
    }

private:
    void Leave();

    NavWorld* world_ = nullptr;
    int handle_ = -1;  // the agent's slot in the world while enabled
};

}  // namespace mw
