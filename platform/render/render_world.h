#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/scene_world.h"
#include "platform/math/color.h"

namespace mw {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class TrailRenderer;

// The look of a scene without lights: hemisphere ambient and optional linear fog.
struct RenderEnvironmentSettings {
    Color ambientSky = Color(0.50f, 0.56f, 0.66f);
    Color ambientGround = Color(0.28f, 0.25f, 0.22f);
    bool fog = false;
    Color fogColor = Color(0.72f, 0.82f, 0.92f);
    float fogStart = 40.0f;  // metres from the camera
    float fogEnd = 160.0f;
};

// Everything drawable in one scene, kept by the components while they are enabled.
class RenderWorld : public SceneWorld {
public:
    explicit RenderWorld(Scene&) {}

    template <class T>
    static void Register(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Unregister(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
    RenderEnvironmentSettings environment;

    // The scene's sun: the first enabled directional light, or null.
    Light* sun() const;
};

}  // namespace mw
