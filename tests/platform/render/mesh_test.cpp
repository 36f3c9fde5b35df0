/*
 * Checks mesh data and the built-in shapes as plain numbers, with no engine and no renderer. The
 * first tests cover what Mesh derives or refuses: bounds, version, normals and triangle lists. The
 * shapes then go through two parameterised suites, one for consistency that takes all names
 * Primitives gives, and one for closed solids. The closed-surface check, which welds vertices
 * through Key and pairs up edges, also serves the tiled cube.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"

namespace mw {
namespace {

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    mesh.SetVertices({{-1.0f, 0.0f, 2.0f}, {3.0f, -2.0f, 0.0f}, {0.0f, 5.0f, 1.0f}});
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1.0f, -2.0f, 0.0f));
    EXPECT_EQ(mesh.bounds().max(), Vector3(3.0f, 5.0f, 2.0f));

    // A copy is changed here, so the mesh sees the new position only through SetVertices, and the
    // bounds are computed again after it.
    std::vector<Vector3> moved = mesh.vertices();
    moved[0].x = -7.0f;
    mesh.SetVertices(moved);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().min(), Vector3(-7.0f, -2.0f, 0.0f));
}

TEST(MeshTest, ChangesGiveANewVersion) {
    Mesh mesh;
    uint64_t first = mesh.version();
    mesh.SetVertices({{0, 0, 0}});
    // Versions are compared for being different, not for growing, so how they are numbered stays
    // free.
    EXPECT_NE(mesh.version(), first);
    Mesh other;
    EXPECT_NE(other.version(), mesh.version());
}

TEST(MeshTest, RecalculateNormalsGivesTheFrontOfEachTriangle) {
    Mesh mesh;
    // Clockwise seen from above (+y): its front faces up.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // For these corners Cross(b - a, c - a) is (0, 0, 1) x (1, 0, 0) = (0, 1, 0), which is up.
    mesh.RecalculateNormals();
    for (Vector3 n : mesh.normals()) EXPECT_EQ(n, Vector3::up());
}

TEST(MeshTest, TrianglesOutOfRangeAreRefused) {
    // Has to exist before the refused calls, whose messages it collects.
    LogCapture log;
    Mesh mesh;
    mesh.name = "broken";
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow the indices 0 to 2. The next call has valid indices but not a multiple
    // of three; after both the mesh still has no triangles.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(log.Contains("Mesh 'broken'"));
}

class PrimitiveTest : public ::testing::TestWithParam<std::string> {};

// Vertex positions welded on a fine grid, so split (faceted) vertices meet again.
std::tuple<long, long, long> Key(Vector3 p) {
    // Rounds to a grid of 0.0001. Rounding and not cutting off matters: 0.49999 and 0.50001 both
    // give 5000, where cutting off would give 4999 and 5000.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(PrimitiveTest, IsConsistent) {
    std::shared_ptr<Mesh> mesh = Primitives::Create(GetParam());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, GetParam());
    const auto& v = mesh->vertices();
    ASSERT_GT(v.size(), 0u);
    EXPECT_EQ(mesh->normals().size(), v.size());
    EXPECT_EQ(mesh->uv().size(), v.size());
    ASSERT_EQ(mesh->triangles().size() % 3, 0u);
    // Stops the test at a bad index, since the loop at the end uses these to reach into the
    // vertices.
    for (int index : mesh->triangles()) ASSERT_TRUE(index >= 0 && index < mesh->vertexCount());
    for (Vector3 n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    // Rounding may leave a vertex a hair outside the box, so a gap under 1e-5 passes too.
    for (Vector3 p : v) EXPECT_TRUE(mesh->bounds().Contains(p) || (mesh->bounds().ClosestPoint(p) - p).magnitude() < 1e-5f);

    // Every triangle's normal is its face's front: Cross(b - a, c - a).
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).normalized();
        // Above 0.999 means within about 2.6 degrees. Only the first corner's normal is compared,
        // and it must be that of the flat face, so a smooth-shaded shape would fail here.
        EXPECT_GT(Vector3::Dot(face, mesh->normals()[t[i]]), 0.999f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest, ::testing::ValuesIn(Primitives::Names()));

// Each directed edge of a closed, consistently wound surface is matched by its reverse once, and
// faces point away from the centre line (a torus: from its ring).
void ExpectClosedAndFacingOutwards(const Mesh& mesh, const std::string& name) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Counts the uses of each edge by start and end point, so a to b and b to a are separate
    // entries.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t i = 0; i < t.size(); i += 3)
        for (int e = 0; e < 3; ++e) ++edges[{Key(v[t[i + e]]), Key(v[t[i + (e + 1) % 3]])}];
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << name << ": an edge is used twice in one direction";
        auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << name << ": an open edge";
    }
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // A torus has its centre in the hole, where its inner side rightly faces, so it is
        // measured from the nearest point of the ring: 1.4 wide and 0.4 thick puts that ring at
        // radius 0.5.
        Vector3 inner = name == "torus" ? Vector3(centroid.x, 0.0f, centroid.z).normalized() * 0.5f : Vector3::zero();
        EXPECT_GT(Vector3::Dot(mesh.normals()[t[i]], centroid - inner), 0.0f) << name << " triangle " << i / 3;
    }
}

// A suite of its own because the plane and the quad are open surfaces and cannot pass the edge
// check.
class SolidPrimitiveTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SolidPrimitiveTest, IsClosedAndFacesOutwards) {
    ExpectClosedAndFacingOutwards(*Primitives::Create(GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Solids, SolidPrimitiveTest,
                         ::testing::Values("cube", "sphere", "capsule", "cylinder", "torus", "cone"));

// The cube cut into tiles: the same closed 1 m box and faces, the uvs spread over each face.
TEST(PrimitivesTest, ATiledCubeIsTheCubeCutIntoTiles) {
    std::shared_ptr<Mesh> tiled = Primitives::TiledCube(3, 1, 5);
    ExpectClosedAndFacingOutwards(*tiled, "tiled cube");
    // Three indices, two triangles a tile, two opposite faces: 12 x (5 + 15 + 3) = 276 indices, or
    // 92 triangles.
    EXPECT_EQ(tiled->triangles().size(), 3u * 2u * 2u * (1 * 5 + 5 * 3 + 3 * 1));
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(tiled->bounds().size()[axis], 1.0f);
    const auto& v = tiled->vertices();
    const auto& t = tiled->triangles();
    float area = 0.0f;
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 n = tiled->normals()[t[i]];
        // For a unit normal the three parts add up to 1 only when it lies along an axis.
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-5f) << "a face of the box";
        EXPECT_NEAR(Vector3::Dot(v[t[i]], n), 0.5f, 1e-6f) << "on the box's surface";
        area += Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).magnitude() * 0.5f;
    }
    // Six faces of 1 square metre; overlapping or missing tiles would change the sum.
    EXPECT_NEAR(area, 6.0f, 1e-4f);
    for (Vector2 uv : tiled->uv()) EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f);
}

TEST(PrimitivesTest, SizesAreTheDocumentedOnes) {
    struct Case {
        const char* name;
        Vector3 size;
    } cases[] = {{"cube", {1, 1, 1}},       {"sphere", {1, 1, 1}}, {"capsule", {1, 2, 1}},
                 {"cylinder", {1, 2, 1}},   {"plane", {10, 0, 10}}, {"quad", {1, 1, 0}},
                 {"torus", {1.4f, 0.4f, 1.4f}}, {"cone", {1, 1, 1}}};
    for (const Case& c : cases) {
        Bounds b = Primitives::Create(c.name)->bounds();
        // The slack of 0.02 leaves room for round shapes built of flat facets, which may fall a
        // little short of the true size.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(b.size()[axis], c.size[axis], 0.02f) << c.name << axis;
        EXPECT_NEAR(b.center.magnitude(), 0.0f, 1e-3f) << c.name;
    }
    // An unknown name gives null and does not throw.
    EXPECT_EQ(Primitives::Create("dodecahedron"), nullptr);
}

}  // namespace
}  // namespace mw
