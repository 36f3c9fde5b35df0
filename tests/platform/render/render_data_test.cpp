/*
 * Loads small scenes from JSON text and checks the render components they give: shared and own
 * meshes, materials, error messages and visibility. LoadObjects wraps the object text in a scene
 * file, runs it through DataLoader into the fixture's engine and hands back the error as a string,
 * empty on success. The tests then look objects up by name in the active scene. The last test
 * takes the RenderCheck scene instead, runs it for a while and, where OpenGL is available, also
 * draws it.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/render/trail_renderer.h"

namespace mw {
namespace {

class RenderDataTest : public ::testing::Test {
protected:
    // Loads a scene file made of the given objects; the error message when it fails.
    std::string LoadObjects(const std::string& objectsJson) {
        // One file per process: ctest runs the cases of this suite side by side.
        std::string path = (std::filesystem::temp_directory_path() /
                            ("mw_render_data_test_" + std::to_string(::getpid()) + ".json")).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(path) << "{\"objects\": [" << objectsJson << "]}";
        std::string error;
        try {
            DataLoader::LoadScene(engine.activeScene(), engine.resources(), path);
        } catch (const DataError& e) {
            // Only a DataError becomes a message; an exception of another type leaves the function
            // and fails the test.
            error = e.what();
        }
        // Reached after success and after a DataError alike, so neither leaves the file behind.
        std::filesystem::remove(path);
        return error;
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(RenderDataTest, MeshesByPrimitiveNameAndInlineMaterials) {
    // Comparing with an empty string, rather than asking for true, prints the loader's own message
    // when loading fails.
    ASSERT_EQ(LoadObjects(R"({"name": "A", "components": [{"type": "MeshFilter", "mesh": "torus"},
        {"type": "MeshRenderer", "castShadows": false,
         "material": {"color": "#FF000080", "emission": [0, 0.5, 0], "transparent": true}}]},
        {"name": "B", "components": [{"type": "MeshFilter", "mesh": "torus"}, {"type": "MeshRenderer"}]})"),
              "");
    GameObject* a = engine.activeScene().Find("A");
    GameObject* b = engine.activeScene().Find("B");
    MeshFilter* filter = a->GetComponent<MeshFilter>();
    EXPECT_EQ(filter->sharedMesh->name, "torus");
    EXPECT_EQ(filter->sharedMesh, b->GetComponent<MeshFilter>()->sharedMesh);  // one shared mesh
    MeshRenderer* renderer = a->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->castShadows);
    ASSERT_TRUE(renderer->sharedMaterial);
    EXPECT_NEAR(renderer->sharedMaterial->color.r, 1.0f, 1e-6f);
    // The last pair of hex digits is alpha: 80 is 128 of 255, about 0.502. Colours given as a
    // list, like the emission, are fractions already.
    EXPECT_NEAR(renderer->sharedMaterial->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(renderer->sharedMaterial->emissionColor.g, 0.5f, 1e-6f);
    EXPECT_TRUE(renderer->sharedMaterial->transparent);
    // A renderer without a material in the data keeps a null one; the loader puts no default in
    // its place.
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial, nullptr);
}

TEST_F(RenderDataTest, OwnCopiesLeaveTheSharedOnesAlone) {
    ASSERT_EQ(LoadObjects(R"({"name": "A", "components": [{"type": "MeshFilter", "mesh": "cube"},
        {"type": "MeshRenderer", "material": {"color": [0, 0, 1]}}]})"),
              "");
    GameObject* a = engine.activeScene().Find("A");
    // Held from before mesh() is called, to compare with afterwards.
    std::shared_ptr<Mesh> shared = a->GetComponent<MeshFilter>()->sharedMesh;
    Mesh* own = a->GetComponent<MeshFilter>()->mesh();
    // Emptying the filter's own mesh is the plainest change there is: if it were still the shared
    // one, every other cube would vanish too.
    own->SetVertices({});
    EXPECT_NE(shared->vertexCount(), 0);
    EXPECT_EQ(Primitives::Shared("cube")->vertexCount(), shared->vertexCount());

    MeshRenderer* renderer = a->GetComponent<MeshRenderer>();
    // Keeps the loaded material alive and in reach, because material() puts a copy in its place,
    // as the last check shows.
    std::shared_ptr<Material> before = renderer->sharedMaterial;
    renderer->material()->color = Color::red();
    EXPECT_EQ(before->color, Color::blue());
    EXPECT_EQ(renderer->material(), renderer->sharedMaterial.get());  // made once
}

TEST_F(RenderDataTest, BadMeshesAndMaterialsAreNamedInTheError) {
    // Both the offending part and the object's name, Rock, must be in the message, so that whoever
    // edits the data can find the spot. A misspelt field such as colour is an error and is not
    // skipped over.
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"({"name": "Rock", "components": [{"type": "MeshFilter", "mesh": "dodecahedron"}]})", "dodecahedron"},
        {R"({"name": "Rock", "components": [{"type": "MeshFilter", "mesh": 3}]})", "primitive mesh name"},
        {R"({"name": "Rock", "components": [{"type": "MeshRenderer", "material": {"colour": [1, 0, 0]}}]})",
         "unknown material field"},
        {R"({"name": "Rock", "components": [{"type": "MeshRenderer", "material": {"color": "red"}}]})", "color"},
        {R"({"name": "Rock", "components": [{"type": "MeshRenderer", "material": "NoSuchMaterial"}]})",
         "NoSuchMaterial"},
    };
    for (const Case& c : cases) {
        // Empties the scene, so that objects from an earlier case cannot mix into this one.
        engine.ResetScene();
        std::string error = LoadObjects(c.objects);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("Rock"), std::string::npos) << error;
    }
}

TEST_F(RenderDataTest, IsVisibleMeansInsideSomeCamerasView) {
    // The Eye has no position or rotation, so it stands at the origin looking along +z, with one
    // cube 10 ahead and one 10 behind.
    ASSERT_EQ(LoadObjects(R"({"name": "Eye", "components": [{"type": "Camera"}]},
        {"name": "Ahead", "position": [0, 0, 10], "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer"}]},
        {"name": "Behind", "position": [0, 0, -10], "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer"}]})"),
              "");
    auto visible = [&](const char* name) { return engine.activeScene().Find(name)->GetComponent<MeshRenderer>()->isVisible(); };
    EXPECT_TRUE(visible("Ahead"));
    EXPECT_FALSE(visible("Behind"));
    // Half a turn about y swaps the two answers. No frame is run in between, so isVisible has to
    // go by where the camera is now.
    engine.activeScene().Find("Eye")->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(visible("Ahead"));
    EXPECT_TRUE(visible("Behind"));
    engine.activeScene().Find("Eye")->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_FALSE(visible("Behind"));  // no camera sees it
}

TEST_F(RenderDataTest, RenderCheckSceneHasEveryPieceAndDraws) {
    int index = engine.SceneIndexOf("RenderCheck");
    ASSERT_GE(index, 3);
    ASSERT_TRUE(engine.LoadSceneNow(index)) << engine.lastSceneError();
    // May be null without OpenGL. The frames are run regardless, since the checks of the scene
    // itself need no drawing; the skip comes after them.
    RenderSystem* renderer = RenderSystem::Create(RenderConfig{960, 540, true, false});
    // Gives the particles and the trail time to grow past the 10 asked for below.
    for (int i = 0; i < 45; ++i) engine.Frame();

    Scene& scene = engine.activeScene();
    std::vector<std::string> meshes;
    // Reads the mesh's name straight away, so every filter in the scene must have a mesh.
    for (MeshFilter* filter : scene.FindObjectsOfType<MeshFilter>()) meshes.push_back(filter->sharedMesh->name);
    for (const std::string& primitive : Primitives::Names())
        EXPECT_NE(std::find(meshes.begin(), meshes.end(), primitive), meshes.end()) << primitive;
    // An object placed on the page outside the camera's view fails here, by name.
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) EXPECT_TRUE(r->isVisible()) << r->gameObject()->name();
    ASSERT_NE(scene.FindObjectOfType<ParticleSystem>(), nullptr);
    EXPECT_GT(scene.FindObjectOfType<ParticleSystem>()->particleCount(), 10);
    ASSERT_NE(scene.FindObjectOfType<TrailRenderer>(), nullptr);
    EXPECT_GT(scene.FindObjectOfType<TrailRenderer>()->positionCount(), 10);

    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context: the scene was checked, not drawn";
    // These figures count what the last frame drew, while the ones above count what the components
    // hold.
    EXPECT_GT(renderer->lastFrameStats().particles, 10);
    EXPECT_GT(renderer->lastFrameStats().trailPoints, 10);
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "render_check.png";
    EXPECT_TRUE(renderer->Screenshot(shot.string()));
    std::filesystem::remove(shot);
}

}  // namespace
}  // namespace mw
