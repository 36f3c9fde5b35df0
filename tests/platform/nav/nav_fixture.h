#pragma once
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/box_collider.h"

namespace mw {

// An engine with an empty scene, one physics step per frame, and helpers to lay out floors and walls.
class NavTest : public ::testing::Test {
protected:
    static constexpr float kSurface = 0.03f;  // m: the mesh surface lies within half a voxel of the ground

    Engine engine{EngineConfig{1.0 / 50.0, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Nav");

    NavWorld& world() { return scene.GetWorld<NavWorld>(); }
    float step() const { return Time::fixedDeltaTime(); }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / step()))); }

    // A slab whose top lies at y = 0.
    GameObject* Floor(Vector3 size, Vector3 center = Vector3()) {
        return Box("Floor", center + Vector3(0, -0.5f, 0), Vector3(size.x, 1, size.z));
    }
    // A box standing on y = 0.
    GameObject* Wall(Vector3 center, Vector3 size) {
        return Box("Wall", Vector3(center.x, size.y * 0.5f, center.z), size);
    }
    GameObject* Box(const char* name, Vector3 position, Vector3 size) {
        GameObject* go = scene.CreateObject(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    NavMeshAgent* Agent(Vector3 position, Transform* parent = nullptr) {
        GameObject* go = scene.CreateObject("Agent", parent);
        go->transform()->SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }
    static Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }
    static Vector3 PositionOf(const NavMeshAgent* agent) { return agent->transform()->position(); }
};

}  // namespace mw
