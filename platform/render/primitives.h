#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace mw {

// Low-poly meshes built in code, faceted (each triangle has its own vertices and face
// normal) for the flat-shaded look. Sizes: cube 1 m, sphere 1 m across, capsule and
// cylinder 2 m tall and 1 m across, plane 10 x 10 m facing up, quad 1 x 1 m facing -z,
// torus 1.4 m across with a 0.4 m tube, cone 1 m tall and 1 m across; all centred.
struct Primitives {
    static std::shared_ptr<Mesh> Cube();
    // The cube with each face cut into tiles, so many along each axis (each at least 1).
    static std::shared_ptr<Mesh> TiledCube(int tilesX, int tilesY, int tilesZ);
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Cylinder();
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Torus();
    static std::shared_ptr<Mesh> Cone();

    // "cube", "sphere", "capsule", "cylinder", "plane", "quad", "torus", "cone".
    static const std::vector<std::string>& Names();
    // A new mesh by primitive name; nullptr for an unknown name.
    static std::shared_ptr<Mesh> Create(const std::string& name);
    // The one mesh of that name shared by every user in the current engine (data files use it).
    static std::shared_ptr<Mesh> Shared(const std::string& name);
};

}  // namespace mw
