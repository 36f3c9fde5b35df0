/*
 * Copies the navigation mesh into an ordinary render mesh on an object of its own. Show builds
 * that object with its filter, material and renderer, and Find locates it again, so no pointer to
 * it is kept. Refresh does the copying, once in Awake and then whenever LateUpdate sees that the
 * world's mesh version differs from the one last shown.
 */
#include "platform/nav/nav_mesh_debug_view.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/serializer.h"
#include "platform/nav/nav_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace mw {

MW_REGISTER_TYPE(NavMeshDebugView);

namespace {
constexpr const char* kObjectName = "NavMeshDebug";
constexpr Color kPalette[] = {{0.10f, 0.75f, 0.95f, 0.55f}, {0.20f, 0.90f, 0.55f, 0.55f}, {0.95f, 0.80f, 0.15f, 0.55f},
                              {0.95f, 0.45f, 0.70f, 0.55f}, {0.55f, 0.50f, 0.95f, 0.55f}, {0.95f, 0.55f, 0.25f, 0.55f}};
}  // namespace

NavMeshDebugView& NavMeshDebugView::Show() {
    if (NavMeshDebugView* view = Find()) return *view;
    GameObject* object = Engine::Current().activeScene().CreateObject(kObjectName);
    // The filter and its empty mesh must be there before the view is added, since Refresh gives up
    // without them.
    object->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>());
    auto material = std::make_shared<Material>();
    material->name = "NavMeshDebug";
    material->transparent = true;
    material->lit = false;
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMaterial(material);
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    return *object->AddComponent<NavMeshDebugView>();
}

void NavMeshDebugView::Hide() {
    if (NavMeshDebugView* view = Find()) Object::Destroy(view->gameObject());
}

NavMeshDebugView* NavMeshDebugView::Find() {
    NavMeshDebugView* view = Engine::Current().activeScene().FindObjectOfType<NavMeshDebugView>(true);
    // An object already being destroyed counts as gone, so Show right after Hide makes a new one.
    return view && !view->gameObject()->isDestroying() ? view : nullptr;
}

void NavMeshDebugView::Awake() { Refresh(); }

void NavMeshDebugView::LateUpdate() {
    if (gameObject()->scene()->GetWorld<NavWorld>().meshVersion() != shownVersion_) Refresh();
}

void NavMeshDebugView::Refresh() {
    NavWorld& world = gameObject()->scene()->GetWorld<NavWorld>();
    NavMesh* mesh = world.mesh();
    // Read after mesh(), so that if that call makes the mesh, its new version is the one recorded
    // and the next LateUpdate does not repeat the work.
    shownVersion_ = world.meshVersion();
    auto* filter = GetComponent<MeshFilter>();
    // The version is already recorded, so a missing filter is not tried again until the mesh
    // changes.
    if (!filter || !filter->sharedMesh) return;
    // Without a navigation mesh the surface is empty, which clears what was drawn before.
    NavMesh::Surface surface = mesh ? mesh->Triangles() : NavMesh::Surface{};
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    // Every triangle gets three vertices of its own, because a shared vertex could not carry two
    // polygons' colours. Corner 7 belongs to triangle 2; if that lies on polygon 8, it takes
    // colour 8 % 6 = 2. The lift is applied here, so a new value shows at the next Refresh.
    for (size_t i = 0; i < surface.corners.size(); ++i) {
        vertices.push_back(surface.corners[i] + Vector3(0, lift, 0));
        colors.push_back(kPalette[surface.polygons[i / 3] % std::size(kPalette)]);
        triangles.push_back(static_cast<int>(i));
    }
    Mesh& shown = *filter->sharedMesh;
    shown.Clear();
    shown.SetVertices(std::move(vertices));
    shown.SetColors(std::move(colors));
    shown.SetTriangles(std::move(triangles));
    shown.RecalculateNormals();
    shown.RecalculateBounds();
    // Surface has one polygon entry per triangle, so this counts triangles.
    trianglesShown_ = static_cast<int>(surface.polygons.size());
}

}  // namespace mw
