/*
 * Fills the ground ahead of a target with capsule agents and keeps each one heading for it.
 * SpawnCrowd walks a grid of candidate spots, snaps them to the navigation mesh and builds an
 * object at each hit. From then on FixedUpdate hands the target's current position to the agent on
 * the same object, every physics step.
 */
#include "platform/nav/nav_chaser.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/serializer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace mw {

MW_REGISTER_TYPE(NavChaser);

namespace {
constexpr int kPerRow = 20;
constexpr float kSpacing = 1.2f;  // m between test agents
constexpr float kAhead = 12.0f;   // m from the target to the first row
}  // namespace

int NavChaser::SpawnCrowd(Transform& target, int count) {
    Scene& scene = *target.gameObject()->scene();
    NavWorld& world = scene.GetWorld<NavWorld>();
    // One material is shared by the whole crowd.
    auto material = std::make_shared<Material>();
    material->color = Color(0.85f, 0.25f, 0.25f);
    Vector3 forward = Vector3(target.forward().x, 0, target.forward().z).normalized();
    // After normalizing, the length is 1 or 0, so 0.5 separates them: a target facing straight up
    // or down has no level heading and world forward stands in.
    if (forward.sqrMagnitude() < 0.5f) forward = Vector3::forward();
    Vector3 right = Vector3::Cross(Vector3::up(), forward);
    int placed = 0;
    // Up to four spots are tried per wanted agent, so a target facing off the mesh ends the loop
    // instead of hanging it; for 20 agents that is 80 spots, or four rows.
    for (int i = 0; placed < count && i < count * 4; ++i) {
        // Columns are centred on the heading: 0 to 19 minus 9.5, times 1.2 m, spans -11.4 to 11.4
        // m. Spot 20 opens the second row at 13.2 m.
        Vector3 spot = target.position() + forward * (kAhead + (i / kPerRow) * kSpacing) +
                       right * ((i % kPerRow - (kPerRow - 1) * 0.5f) * kSpacing);
        Vector3 onMesh;
        if (!world.SamplePosition(spot, 1.0f, onMesh)) continue;
        GameObject* chaser = scene.CreateObject("NavTestAgent");
        chaser->transform()->SetPosition(onMesh);
        chaser->AddComponent<MeshFilter>()->SetMesh(Primitives::Shared("capsule"));
        chaser->AddComponent<MeshRenderer>()->SetMaterial(material);
        chaser->AddComponent<NavMeshAgent>()->baseOffset = 1.0f;  // the capsule is 2 m tall about its middle
        chaser->AddComponent<NavChaser>()->target = &target;
        ++placed;
    }
    return placed;
}

void NavChaser::FixedUpdate() {
    auto* agent = GetComponent<NavMeshAgent>();
    // The target moves, so the destination is renewed each step; NavCrowd::MoveTo is built to make
    // small moves cheap.
    if (agent && target) agent->SetDestination(target->position());
}

}  // namespace mw
