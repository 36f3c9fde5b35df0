/*
 * Turns a scene's standing colliders and walkable meshes into one world-space triangle soup.
 * FromScene picks the sources, AddCollider chooses a conversion by collider type, and boxes,
 * meshes and terrain all pass through AddMesh, which applies the transform and corrects the
 * winding. Round shapes are generated directly in world space by AddRound. Vertices and triangles
 * are appended only, so indices given out earlier stay valid, and ContentKey hashes the finished
 * arrays.
 */
#include "platform/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/math/mathf.h"
#include "platform/core/content_hash.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_walkable.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/terrain_data.h"
#include "platform/render/mesh_filter.h"

namespace mw {

namespace {
constexpr int kRoundSegments = 12;  // around the axis
constexpr int kRoundRings = 6;      // pole to pole
constexpr int kMaxTerrainSamples = 256;  // along each side

// Under an enabled body or an agent: it moves, so it is no ground and no obstacle of the mesh.
bool Moves(const Collider& collider) {
    // Parents count too: a collider on a child object moves along with a body higher up.
    for (const GameObject* o = collider.gameObject(); o; o = o->parentObject()) {
        if (const auto* body = o->GetComponent<Rigidbody>(); body && body->enabled()) return true;
        if (o->GetComponent<NavMeshAgent>()) return true;
    }
    return false;
}

bool IsStatic(const Collider& collider, int layerMask) {
    // The shift binds tighter than the &, so this tests the bit of the object's layer; a mask of
    // -1 has every bit set and accepts all layers.
    return collider.isActiveAndEnabled() && !collider.isTrigger && (layerMask >> collider.gameObject()->layer() & 1) &&
           !Moves(collider);
}

// A negative scale turns faces inside out; their winding is swapped back.
bool Mirrors(const Matrix4x4& m) {
    // The triple product of the axis columns is the determinant. A scale of (-1, 1, 1) makes it
    // negative, while (-1, -1, 1) is merely a rotation and stays positive.
    return Vector3::Dot(Vector3::Cross(m.GetColumn3(0), m.GetColumn3(1)), m.GetColumn3(2)) < 0.0f;
}

}  // namespace

NavGeometry NavGeometry::FromScene(const Scene& scene, int layerMask) {
    NavGeometry geometry;
    for (const GameObject* root : scene.GetRootGameObjects()) {
        for (const Collider* collider : root->GetComponentsInChildren<Collider>())
            if (IsStatic(*collider, layerMask)) geometry.AddCollider(*collider);
        // Walkable meshes come from the render mesh and are not filtered by layerMask. An object
        // with both a collider and this component contributes twice.
        for (const NavMeshWalkable* walkable : root->GetComponentsInChildren<NavMeshWalkable>()) {
            const auto* filter = walkable->GetComponent<MeshFilter>();
            if (!walkable->enabled() || !filter || !filter->sharedMesh) continue;
            geometry.AddMesh(filter->sharedMesh->vertices(), filter->sharedMesh->triangles(),
                             walkable->transform()->localToWorldMatrix());
        }
    }
    return geometry;
}

// Collider types not listed here add nothing.
void NavGeometry::AddCollider(const Collider& collider) {
    const Transform& t = *collider.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(box->center, box->size, t.localToWorldMatrix());
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        // Works on a copy, so the offset by center does not alter the collider itself.
        std::vector<Vector3> moved = mesh->vertices;
        for (Vector3& v : moved) v += mesh->center;
        AddMesh(moved, mesh->triangles, t.localToWorldMatrix());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        AddRound(t.TransformPoint(sphere->center), t.up(), SphereCollider::ScaledRadius(sphere->radius, t.lossyScale()),
                 0.0f);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        // Directions 0, 1 and 2 are x, y and z; anything else is treated as y.
        int a = capsule->direction < 0 || capsule->direction > 2 ? 1 : capsule->direction;
        Vector3 s = t.lossyScale(), local;
        local[a] = 1.0f;
        // The radius follows the larger scale across the axis and the height the scale along it.
        // With radius 0.5, height 2, direction y and scale (1, 3, 2), the radius is 1 and half is
        // 2 * 3 * 0.5 - 1 = 2.
        float radius = capsule->radius * std::max(std::fabs(s[(a + 1) % 3]), std::fabs(s[(a + 2) % 3]));
        // Half the straight part between the caps; a capsule shorter than its own diameter is held
        // at 0 and becomes a sphere.
        float half = std::max(0.0f, capsule->height * std::fabs(s[a]) * 0.5f - radius);
        AddRound(t.TransformPoint(capsule->center), t.TransformDirection(local), radius, half);
    } else if (dynamic_cast<const TerrainCollider*>(&collider)) {
        AddTerrain(collider);
    }
}

void NavGeometry::AddMesh(const std::vector<Vector3>& localVertices, const std::vector<int>& localTriangles,
                          const Matrix4x4& localToWorld) {
    // The incoming indices start at 0, so they are shifted by the vertices already stored.
    int first = vertexCount();
    for (Vector3 v : localVertices) AddVertex(localToWorld.MultiplyPoint3x4(v));
    int count = static_cast<int>(localVertices.size());
    bool mirrored = Mirrors(localToWorld);
    // The bound leaves out an incomplete triple at the end of the list.
    for (size_t i = 0; i + 2 < localTriangles.size(); i += 3) {
        int a = localTriangles[i], b = localTriangles[i + 1], c = localTriangles[i + 2];
        // A triangle with an index outside this mesh is dropped, as it would otherwise point at
        // another shape's vertices or past the end.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
        if (mirrored) std::swap(b, c);
        triangles.insert(triangles.end(), {first + a, first + b, first + c});
    }
}

void NavGeometry::AddBox(Vector3 center, Vector3 size, const Matrix4x4& localToWorld) {
    Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    // The bits of i choose the side on each axis: corner 5 is binary 101, so +x, -y, +z. The face
    // table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Two triangles per face, each turning clockwise seen from outside.
    static const std::vector<int> faces = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    AddMesh(corners, faces, localToWorld);
}

Bounds NavGeometry::bounds() const {
    if (vertices.empty()) return {};
    // Starts from the first vertex, not from zero, which would wrongly draw the origin into the
    // box.
    Vector3 lo(vertices[0], vertices[1], vertices[2]), hi = lo;
    for (size_t i = 0; i < vertices.size(); i += 3) {
        Vector3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

uint64_t NavGeometry::ContentKey() const {
    // The bytes are hashed in stored order, so the same triangles collected in another order give
    // another key. The second call continues from this hash, so one value covers both arrays.
    uint64_t hash = ContentHash::Add(ContentHash::kStart, vertices.data(), vertices.size() * sizeof(float));
    return ContentHash::Add(hash, triangles.data(), triangles.size() * sizeof(int));
}

int NavGeometry::AddVertex(Vector3 world) {
    vertices.insert(vertices.end(), {world.x, world.y, world.z});
    return vertexCount() - 1;
}

void NavGeometry::AddRound(Vector3 center, Vector3 axis, float radius, float halfSegment) {
    // Rings are laid out around y and then turned onto the axis.
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), axis);
    int first = vertexCount();
    // Both poles are included: 7 rings of 12 points make 84 vertices, joined by 144 triangles.
    // Each pole ring is 12 points in one place, so one of the two triangles per segment there has
    // no area.
    for (int ring = 0; ring <= kRoundRings; ++ring) {
        float polar = Mathf::PI * static_cast<float>(ring) / kRoundRings;
        // Pulls the halves apart along the axis: rings 0 to 2 move up, 4 to 6 move down and the
        // equator, ring 3, stays at the centre. With halfSegment 0 this leaves a plain sphere.
        float shift = ring * 2 < kRoundRings ? halfSegment : (ring * 2 > kRoundRings ? -halfSegment : 0.0f);
        for (int s = 0; s < kRoundSegments; ++s) {
            float around = 2.0f * Mathf::PI * static_cast<float>(s) / kRoundSegments;
            Vector3 local(std::sin(polar) * std::cos(around) * radius, std::cos(polar) * radius + shift,
                          std::sin(polar) * std::sin(around) * radius);
            AddVertex(center + turn * local);
        }
    }
    for (int ring = 0; ring < kRoundRings; ++ring)
        for (int s = 0; s < kRoundSegments; ++s) {
            // The modulo closes the ring, joining segment 11 back to segment 0.
            int a = first + ring * kRoundSegments + s, b = first + ring * kRoundSegments + (s + 1) % kRoundSegments;
            int c = a + kRoundSegments, d = b + kRoundSegments;
            // This order keeps front faces outward, as the box faces have them.
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
}

void NavGeometry::AddTerrain(const Collider& collider) {
    const TerrainData* data = static_cast<const TerrainCollider&>(collider).terrainData;
    // Terrain without usable data adds nothing; a grid needs at least two samples per side for one
    // cell.
    if (!data || data->heightmapResolution < 2 || !data->Validate().empty()) return;
    // Large heightmaps are resampled: a resolution of 513 becomes 256 samples per side, which is
    // 255 by 255 cells and 130050 triangles.
    int samples = std::min(data->heightmapResolution, kMaxTerrainSamples);
    std::vector<Vector3> grid;
    grid.reserve(static_cast<size_t>(samples) * samples);
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
            // Dividing by samples - 1 puts the first and last samples exactly on the terrain's
            // edges.
            float x = data->size.x * static_cast<float>(i) / (samples - 1);
            float z = data->size.z * static_cast<float>(j) / (samples - 1);
            grid.emplace_back(x, data->GetInterpolatedHeight(x, z), z);
        }
    std::vector<int> cells;
    for (int j = 0; j + 1 < samples; ++j)
        for (int i = 0; i + 1 < samples; ++i) {
            // The cell's corners: b is one step along x from a, c one step along z, and d both.
            // Both triangles turn clockwise seen from above, so the ground faces up.
            int a = j * samples + i, b = a + 1, c = a + samples, d = c + 1;
            cells.insert(cells.end(), {a, c, d, a, d, b});
        }
    AddMesh(grid, cells, collider.transform()->localToWorldMatrix());
}

}  // namespace mw
