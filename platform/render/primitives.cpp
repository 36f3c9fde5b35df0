/*
 * Builds the primitive meshes as loose triangles and keeps one shared copy of each per engine.
 * Each shape feeds a FacetBuilder, either with flat rectangles or with a (radius, height) profile
 * turned about the y axis, and everything ends up in Triangle, which gives each corner its own
 * vertex and the face's normal. Finish then hands the collected arrays to the mesh. Create maps a
 * name to a fresh mesh, and Shared puts a cache held by the current engine in front of it.
 */
#include "platform/render/primitives.h"

#include <map>

#include "platform/core/engine.h"

namespace mw {
namespace {

// Collects faceted triangles; a triangle is front-facing where Cross(b - a, c - a) points.
class FacetBuilder {
public:
    explicit FacetBuilder(std::string name) { mesh_->name = std::move(name); }

    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc) {
        // The cross product's length is twice the area, so the test below drops triangles smaller
        // than about 5e-7 square metres, which have no dependable normal.
        Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.sqrMagnitude() < 1e-12f) return;  // collapsed at a pole
        Vector3 normal = face.normalized();
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            // The index is taken before the vertex is added, so indices simply count up and no two
            // triangles share a vertex.
            triangles_.push_back(static_cast<int>(vertices_.size()));
            vertices_.push_back(p);
            normals_.push_back(normal);
            uv_.push_back(uv);
        }
    }
    // Corners p0..p3 counter-clockwise around the front normal, uvs from the corners of the unit square.
    void Quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector2 uv0 = {0, 0}, Vector2 uv2 = {1, 1}) {
        Vector2 uv1{uv2.x, uv0.y}, uv3{uv0.x, uv2.y};
        Triangle(p0, p1, p2, uv0, uv1, uv2);
        Triangle(p0, p2, p3, uv0, uv2, uv3);
    }
    // A rectangle centred at centre spanning +-u and +-v, facing Cross(u, v), as tilesU x tilesV
    // quads with the uvs spread over it. Each corner is computed by one expression, so neighbouring
    // tiles share it to the bit.
    void Face(Vector3 centre, Vector3 u, Vector3 v, int tilesU = 1, int tilesV = 1) {
        // u and v are half extents, hence the factor 2 in corner: with tilesU = 4, i = 0, 2 and 4
        // land on -u, the centre and +u.
        Vector3 origin = centre - u - v;
        auto corner = [&](int i, int j) {
            return origin + u * (2.0f * static_cast<float>(i) / static_cast<float>(tilesU)) +
                   v * (2.0f * static_cast<float>(j) / static_cast<float>(tilesV));
        };
        auto uv = [&](int i, int j) {
            return Vector2{static_cast<float>(i) / static_cast<float>(tilesU), static_cast<float>(j) / static_cast<float>(tilesV)};
        };
        for (int j = 0; j < tilesV; ++j)
            for (int i = 0; i < tilesU; ++i)
                Quad(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1), uv(i, j), uv(i + 1, j + 1));
    }
    // Revolves a profile of (radius, height) points about the y axis.
    void Revolve(const std::vector<Vector2>& profile, int segments) {
        auto at = [](Vector2 p, int segment, int segments) {
            // The modulo closes the seam exactly: with 16 segments, segment 16 uses angle 0 again
            // instead of 2 pi, whose float sine is not quite 0.
            float angle = 2.0f * Mathf::PI * static_cast<float>(segment % segments) / static_cast<float>(segments);
            return Vector3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
        };
        float rows = static_cast<float>(profile.size() - 1);
        // Written as i + 1 < size so that an empty profile gives no rows instead of wrapping
        // around below zero.
        for (size_t i = 0; i + 1 < profile.size(); ++i)
            for (int j = 0; j < segments; ++j) {
                Vector2 uv0{static_cast<float>(j) / segments, static_cast<float>(i) / rows};
                Vector2 uv2{static_cast<float>(j + 1) / segments, static_cast<float>(i + 1) / rows};
                Quad(at(profile[i], j, segments), at(profile[i + 1], j, segments), at(profile[i + 1], j + 1, segments),
                     at(profile[i], j + 1, segments), uv0, uv2);
            }
    }

    std::shared_ptr<Mesh> Finish() {
        // Vertices go in before triangles because SetTriangles refuses indices out of range. The
        // arrays are moved out, so a builder is finished only once.
        mesh_->SetVertices(std::move(vertices_));
        mesh_->SetNormals(std::move(normals_));
        mesh_->SetUV(std::move(uv_));
        mesh_->SetTriangles(std::move(triangles_));
        mesh_->RecalculateBounds();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
};

// A quarter circle of the given radius from the pole (sign -1 bottom, +1 top) to the equator, at height centreY.
std::vector<Vector2> HemisphereProfile(float radius, float centreY, int steps, bool fromPole) {
    std::vector<Vector2> points;
    for (int k = 0; k <= steps; ++k) {
        // Both halves come out from bottom to top, as Revolve needs: the lower one from pole to
        // equator, the upper one from equator to pole. With 4 steps the angles are 22.5 degrees
        // apart, and radius 0.5 gives radii 0, 0.19, 0.35, 0.46 and 0.5 from the pole.
        float t = static_cast<float>(fromPole ? k : steps - k) / static_cast<float>(steps);
        float angle = t * 0.5f * Mathf::PI;  // 0 at the pole
        float sign = fromPole ? -1.0f : 1.0f;
        points.push_back({radius * std::sin(angle), centreY + sign * radius * std::cos(angle)});
    }
    return points;
}

constexpr int kSegments = 16;

// The engine-wide cache behind Primitives::Shared.
class PrimitiveLibrary : public EngineSystem {
public:
    // Holds a reference to each mesh, so a shared mesh stays alive here even when nothing else
    // uses it.
    std::map<std::string, std::shared_ptr<Mesh>> meshes;
};

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube() { return TiledCube(1, 1, 1); }

std::shared_ptr<Mesh> Primitives::TiledCube(int tilesX, int tilesY, int tilesZ) {
    FacetBuilder b("cube");
    // Half axes, used both as face centres and as spans. In each call below the cross product of
    // the two spans must point the same way as the centre, or that face would turn inwards; the
    // tile counts follow the order of the spans. TiledCube(2, 1, 3) makes 3 quads on each x face,
    // 6 on each y face and 2 on each z face.
    const Vector3 x = Vector3::right() * 0.5f, y = Vector3::up() * 0.5f, z = Vector3::forward() * 0.5f;
    b.Face(x, y, z, tilesY, tilesZ);
    b.Face(-x, z, y, tilesZ, tilesY);
    b.Face(y, z, x, tilesZ, tilesX);
    b.Face(-y, x, z, tilesX, tilesZ);
    b.Face(z, x, y, tilesX, tilesY);
    b.Face(-z, y, x, tilesY, tilesX);
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Sphere() {
    FacetBuilder b("sphere");
    std::vector<Vector2> profile = HemisphereProfile(0.5f, 0.0f, 4, true);
    std::vector<Vector2> top = HemisphereProfile(0.5f, 0.0f, 4, false);
    // The upper half starts on the equator the lower half ended on, so its first point is skipped
    // to avoid a row of no height.
    profile.insert(profile.end(), top.begin() + 1, top.end());
    b.Revolve(profile, kSegments);
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Capsule() {
    FacetBuilder b("capsule");
    std::vector<Vector2> profile = HemisphereProfile(0.5f, -0.5f, 4, true);
    std::vector<Vector2> top = HemisphereProfile(0.5f, 0.5f, 4, false);
    // Here both equators are kept: they lie at -0.5 and 0.5, and the row between them is the
    // straight side. The caps add 0.5 at each end, which makes 2 m.
    profile.insert(profile.end(), top.begin(), top.end());
    b.Revolve(profile, kSegments);
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Cylinder() {
    FacetBuilder b("cylinder");
    // Three rows: bottom cap, side and top cap. The repeated radius keeps the rims sharp, since
    // every row has its own normals.
    b.Revolve({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, kSegments);
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Cone() {
    FacetBuilder b("cone");
    b.Revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, kSegments);
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Torus() {
    FacetBuilder b("torus");
    const float ringRadius = 0.5f, tubeRadius = 0.2f;
    const int tubeSteps = 8;
    std::vector<Vector2> profile;
    for (int k = 0; k <= tubeSteps; ++k) {
        // The tube's circle starts at its outer edge and goes up first, which makes the faces
        // point out of the tube. The modulo repeats the first point exactly at the end to close
        // it.
        float angle = 2.0f * Mathf::PI * static_cast<float>(k % tubeSteps) / tubeSteps;
        profile.push_back({ringRadius + tubeRadius * std::cos(angle), tubeRadius * std::sin(angle)});
    }
    b.Revolve(profile, kSegments + 8);
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Plane() {
    FacetBuilder b("plane");
    const int cells = 10;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Cell centres run from -4.5 to 4.5, so the 1 m cells cover -5 to 5 on both axes.
            Vector3 centre(-4.5f + i, 0.0f, -4.5f + j);
            Vector2 uv0{static_cast<float>(i) / cells, static_cast<float>(j) / cells};
            Vector2 uv2{static_cast<float>(i + 1) / cells, static_cast<float>(j + 1) / cells};
            // Forward crossed with right points up, which is the side the plane shows.
            Vector3 u = Vector3::forward() * 0.5f, v = Vector3::right() * 0.5f;
            b.Quad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, uv0, uv2);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Primitives::Quad() {
    FacetBuilder b("quad");
    // Up crossed with right gives -z, the way the quad faces.
    b.Face(Vector3::zero(), Vector3::up() * 0.5f, Vector3::right() * 0.5f);
    return b.Finish();
}

const std::vector<std::string>& Primitives::Names() {
    // Keep this list in step with the branches in Create, which matches names exactly, including
    // case.
    static const std::vector<std::string> names = {"cube", "sphere", "capsule", "cylinder",
                                                   "plane", "quad", "torus", "cone"};
    return names;
}

std::shared_ptr<Mesh> Primitives::Create(const std::string& name) {
    if (name == "cube") return Cube();
    if (name == "sphere") return Sphere();
    if (name == "capsule") return Capsule();
    if (name == "cylinder") return Cylinder();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    if (name == "torus") return Torus();
    if (name == "cone") return Cone();
    return nullptr;
}

std::shared_ptr<Mesh> Primitives::Shared(const std::string& name) {
    // Without a current engine there is nowhere to cache, so each call returns a separate mesh.
    if (!Engine::HasCurrent()) return Create(name);
    auto& meshes = Engine::Current().GetOrAddSystem<PrimitiveLibrary>().meshes;
    auto found = meshes.find(name);
    if (found != meshes.end()) return found->second;
    std::shared_ptr<Mesh> mesh = Create(name);
    // Unknown names are not stored, so the cache never holds a null mesh. Whoever changes a stored
    // mesh changes it for all its users.
    if (mesh) meshes[name] = mesh;
    return mesh;
}

}  // namespace mw
