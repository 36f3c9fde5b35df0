/*
 * Draws one camera's view of a RenderWorld with OpenGL: meshes with a sun shadow map, fog and
 * nearby point lights, then particles and trails. Draw carries a Frame through the stages, and
 * each relies on the ones before: the renderers seen give the heights to which the shadow map is
 * fitted, the fit and the fog decide the shader features of each item, and the items are sorted
 * into instanced batches. Both the shadow pass and the mesh pass draw from the single instance
 * buffer filled by BuildBatches. The shadow map and the tiled cubes are kept between frames, and
 * the counters in stats_ grow until they are reset.
 */
#include "platform/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/light.h"
#include "platform/render/lit_shaders.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace mw {
namespace {

// CollectItems fills these floats and DrawBatch describes them to GL, so a change to the layout
// has to be made in both places as well as in the shaders.
constexpr int kInstanceFloats = 35;  // model 16, normal matrix 9, colour 4, emission 4, flags 2
constexpr int kBlendFloats = 9;      // position 3, colour 4, uv 2
constexpr int kMaxPointLights = LitShaders::kMaxPointLights;
// Fog blended from a face's corners is off by at most a quarter of the fog a face's edge spans
// (where the corners' fog is clamped) plus the chord's bulge: edges of 12 % of the fog's range
// keep that within 3 % of the fog colour, and a quarter of the fog's start keeps the bulge smaller.
constexpr float kFogTilePerRange = 0.12f;
constexpr float kFogTilePerStart = 0.25f;
// It is also the base for packing tile counts into one number in FogFormFor, where counts from 1
// to 32 fit base 33.
constexpr int kMaxTilesPerAxis = 32;

// A mat4 attribute takes four consecutive locations, here 4 to 7, which is why DrawBatch feeds the
// model matrix as four separate columns.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour buffer; the depth is written without it.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Has no model matrix: DrawBlended builds its vertices in world space on the CPU.
const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uRound at 1 the quad becomes a soft disc. The distance from its centre runs from 0 to 1 at
// the rim, and alpha fades over the last quarter: full at 0.75, half at 0.875, none at 1. Trails
// set uRound to 0 and keep their whole width.
const char* kUnlitFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform int uRound;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (uRound == 1) alpha *= clamp((1.0 - length(vUv * 2.0 - 1.0)) * 4.0, 0.0, 1.0);
    if (alpha <= 0.004) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// The inverse transpose of the upper 3x3 of m, column-major into out[9].
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    // Normals need the inverse transpose to stay perpendicular to a surface scaled unevenly. For a
    // scale of (2, 1, 1) the determinant is 2 and the x entry is 1 / 2, so normals lean away from
    // the stretched axis.
    float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A model flattened on some axis has no inverse. The matrix then becomes all zeros instead of
    // infinities; a uniform scale below about 0.0001 is treated the same way.
    float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Cofactor matrix (= inverse transpose times det), stored column by column.
    const float cof[9] = {(e * i - f * h), -(d * i - f * g), (d * h - e * g),   // row 0
                          -(b * i - c * h), (a * i - c * g), -(a * h - b * g),  // row 1
                          (b * f - c * e), -(a * f - c * d), (a * e - b * d)};  // row 2
    // cof is stored row by row, while GL reads a mat3 column by column, hence the swapped index.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row * 3 + col] * s;
}

// The order of the values has to match the attribute offsets recorded in blendVao_ by the
// constructor.
void PushVertex(std::vector<float>& data, Vector3 p, Color c, float u, float v) {
    const float values[kBlendFloats] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
    data.insert(data.end(), values, values + kBlendFloats);
}

// The corners must run around the quad, not zigzag, for the triangles 0-1-2 and 0-2-3 to cover it.
// Six vertices are written because the blend buffer is drawn without indices.
void PushQuad(std::vector<float>& data, const Vector3 corners[4], const Color colors[4]) {
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i : {0, 1, 2, 0, 2, 3}) PushVertex(data, corners[i], colors[i], us[i], vs[i]);
}

}  // namespace

// One renderer prepared for drawing, with its material, property block and fog already resolved to
// GL names and floats, so that sorting and batching need not go back to the component.
struct SceneRenderer::DrawItem {
    GpuMesh* mesh;
    unsigned order;  // the GL name of the renderer's own mesh, which a tiled cube stands in for
    int tiles;       // a tiled cube's tiles, packed; 0 for the renderer's own mesh
    unsigned texture;
    unsigned features;  // of the lit shader, all this item needs but point lights
    bool inShadow;      // casts into this frame's shadow map
    bool inView;
    // Distance in metres along the camera's forward axis; orders the transparent items.
    float depth;
    float instance[kInstanceFloats];
};

// The point and spot lights nearest the camera, as the lit shader's uniform arrays.
struct SceneRenderer::PointLights {
    int count = 0;
    float positions[kMaxPointLights * 4];   // xyz, range
    float colors[kMaxPointLights * 4];      // rgb, cosine of a spot's half angle (-2: a point light)
    float directions[kMaxPointLights * 3];
};

// The working state of a single Draw call. It is built anew for each camera, so nothing in it
// carries over from one view to the next.
struct SceneRenderer::Frame {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<Batch> batches;
    std::vector<Batch> transparentBatches;
    Matrix4x4 viewProjection;
    ShadowFit shadow;
    bool shadows = false;
    // Starts inside out, so the first receiver sets both ends. With no receiver in view, low stays
    // above high.
    float receiversLow = 1e30f, receiversHigh = -1e30f;  // m, the heights in view that take shadows
    float fogStart = 1e30f;  // m from the camera; none without fog
    float fogTile = 0.0f;    // m, the longest edge a face may have for its fog to be blended from its corners
    std::shared_ptr<Mesh> cube;  // the shared primitive, which big boxes swap for a tiled one
    float aspect = 1.0f;  // width / height
    Vector3 cameraPosition;
    Vector3 cameraForward;
    PointLights pointLights;
    unsigned features = 0;       // of the lit shader that every item gets: point lights
    // The feature bits serve as the shift count, so their combined value has to stay below 32.
    unsigned variantsReady = 0;  // bit per lit variant whose uniforms are set this frame
};

SceneRenderer::SceneRenderer(GpuResources& resources)
    : resources_(resources),
      lit_(std::make_unique<LitShaders>()),
      depth_(std::make_unique<ShaderProgram>("shadow depth", kDepthVertex, kDepthFragment)),
      unlit_(std::make_unique<ShaderProgram>("particles", kUnlitVertex, kUnlitFragment)) {
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &blendVao_);
    glGenBuffers(1, &blendBuffer_);
    // The vertex array remembers the buffer bound at each glVertexAttribPointer call, so
    // DrawBlended can refill blendBuffer_ without describing it again. The offsets of 3 and 7
    // floats skip the position, then the position and colour.
    glBindVertexArray(blendVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blendBuffer_);
    const GLsizei stride = kBlendFloats * sizeof(float);
    glEnableVertexAttribArray(GpuResources::Position);
    glVertexAttribPointer(GpuResources::Position, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(GpuResources::VertexColor);
    glVertexAttribPointer(GpuResources::VertexColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(GpuResources::TexCoord);
    glVertexAttribPointer(GpuResources::TexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(7 * sizeof(float)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &blendBuffer_);
    glDeleteVertexArrays(1, &blendVao_);
    // These two are made by the first EnsureShadowMap, so they are still 0 if no shadow has been
    // drawn.
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool SceneRenderer::valid() const { return lit_->valid() && depth_->valid() && unlit_->valid(); }

// Expects the caller to have bound the target framebuffer; the shadow pass switches away from it
// and binds it again before the view is cleared.
void SceneRenderer::Draw(RenderWorld& world, const Camera& camera, int width, int height) {
    Frame frame;
    frame.cameraPosition = camera.transform()->position();
    frame.cameraForward = camera.transform()->forward();
    frame.aspect = static_cast<float>(width) / std::max(1, height);
    Matrix4x4 projection =
        Matrix4x4::Perspective(camera.fieldOfView, frame.aspect, camera.nearClipPlane, camera.farClipPlane);
    Matrix4x4 viewProjection = projection * camera.worldToCameraMatrix();
    frame.viewProjection = viewProjection;

    if (world.environment.fog) FitFog(world.environment, frame);
    Light* sun = world.sun();
    // A shadow resolution of 0 turns shadows off for the frame, and the later stages test this
    // flag instead of the sun. While it is set, world.sun() is not null.
    frame.shadows = sun && sun->shadows != LightShadows::None && QualitySettings::shadowResolution() > 0;
    // Has to come before FitShadowMap, which uses the receiver heights gathered here, and after
    // frame.shadows is known, which decides whether casters out of view are kept.
    std::vector<Seen> seen = SeeRenderers(world, viewProjection, frame);
    FitShadowMap(world, camera, frame);
    CollectItems(seen, frame);
    BuildBatches(frame);
    DrawShadowMap(frame);

    // The shadow pass left the viewport at the size of its map.
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so depth writes have to be on before the clear below or the
    // old depth would remain.
    glDepthMask(GL_TRUE);
    Color sky = camera.backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(world, frame);
    DrawBlended(world, camera, viewProjection);
}

// The renderers in view or able to cast a shadow, and the heights of those in view that receive one.
std::vector<SceneRenderer::Seen> SceneRenderer::SeeRenderers(RenderWorld& world, const Matrix4x4& viewProjection,
                                                             Frame& frame) {
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(viewProjection);
    std::vector<Seen> seen;
    for (Renderer* renderer : world.renderers) {
        const Mesh* mesh = renderer->drawMesh();
        if (!mesh || mesh->triangles().empty()) continue;
        Seen s{renderer, renderer->bounds(), false};
        s.inView = GeometryUtility::TestPlanesAABB(planes, s.bounds);
        // Something behind the camera may still throw its shadow into view, so casters are kept
        // while there are shadows. CollectItems narrows them down once the map has been fitted.
        if (!s.inView && !(frame.shadows && renderer->castShadows)) continue;
        // A renderer without a material counts as lit.
        bool lit = !renderer->sharedMaterial || renderer->sharedMaterial->lit;
        if (s.inView && renderer->receiveShadows && lit) {
            frame.receiversLow = std::min(frame.receiversLow, s.bounds.min().y);
            frame.receiversHigh = std::max(frame.receiversHigh, s.bounds.max().y);
        }
        seen.push_back(s);
    }
    return seen;
}

void SceneRenderer::CollectItems(const std::vector<Seen>& seen, Frame& frame) {
    // An empty sampled area means that no texel of the map would be read, so nothing is drawn into
    // it or looked up from it.
    bool casting = frame.shadows && !frame.shadow.sampled.empty();
    // Without a fitted shadow these planes mean nothing; both tests that use them check casting
    // first.
    FrustumPlanes casterPlanes = GeometryUtility::CalculateFrustumPlanes(frame.shadow.casters);
    FrustumPlanes receiverPlanes = GeometryUtility::CalculateFrustumPlanes(frame.shadow.receivers);
    static const Material defaultMaterial;
    for (const Seen& s : seen) {
        Renderer* renderer = s.renderer;
        bool inView = s.inView;
        bool inShadow = casting && renderer->castShadows && GeometryUtility::TestPlanesAABB(casterPlanes, s.bounds);
        if (!inView && !inShadow) continue;
        const Material& material = renderer->sharedMaterial ? *renderer->sharedMaterial : defaultMaterial;
        const MaterialPropertyBlock& block = renderer->propertyBlock();
        // The renderer's property block overrides the shared material, so renderers sharing one
        // can differ in colour and still be drawn as instances of one batch.
        Color color = block.GetColor("_Color", material.color);
        Color emission = block.GetColor("_EmissionColor", material.emissionColor);
        const Matrix4x4& model = renderer->transform()->localToWorldMatrix();

        DrawItem item;
        // A pixel pays for every feature its shader has: shadows only where one can fall, fog only
        // where something reaches beyond where it starts.
        bool shadowed = casting && renderer->receiveShadows && material.lit &&
                        GeometryUtility::TestPlanesAABB(receiverPlanes, s.bounds);
        // Adds half the diagonal of the bounds to the distance of their centre, which is never
        // less than the farthest point. With fog from 40 m, an object centred at 35 m with a half
        // diagonal of 6 m reaches 41 m and gets fog. Without fog the start is 1e30, so the test
        // fails.
        bool fogged = Vector3::Distance(s.bounds.center, frame.cameraPosition) + s.bounds.extents.magnitude() >
                      frame.fogStart;
        FogForm fog = fogged ? FogFormFor(*renderer->drawMesh(), model, s.bounds, frame)
                             : FogForm{renderer->drawMesh(), 0u, 0};
        GpuMesh& own = resources_.MeshFor(*renderer->drawMesh());
        item.mesh = fog.tiles ? &resources_.MeshFor(*fog.mesh) : &own;
        // The own mesh's name even when a tiled cube is drawn, so the sort order does not depend
        // on when that tiled cube was created.
        item.order = own.vao;
        item.tiles = fog.tiles;
        item.texture = resources_.TextureFor(material.mainTexture.get());
        item.features = (material.mainTexture ? LitShaders::Textured : 0u) | (shadowed ? LitShaders::Shadows : 0u) |
                        fog.features;
        item.inShadow = inShadow;
        // Measured at the object's origin, the translation column of its matrix, and not at the
        // centre of its bounds.
        item.depth = Vector3::Dot(model.GetColumn3(3) - frame.cameraPosition, frame.cameraForward);
        float* out = item.instance;
        std::copy(model.m, model.m + 16, out);
        NormalMatrix(model, out + 16);
        // Follows the 16 model and 9 normal floats, which is why it is copied to offset 25. The
        // fourth emission float is padding, and the last two are the flags for receiving shadows
        // and being lit.
        const float rest[10] = {color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b, 0.0f,
                                renderer->receiveShadows ? 1.0f : 0.0f, material.lit ? 1.0f : 0.0f};
        std::copy(rest, rest + 10, out + 25);
        // Uses the colour after the property block, so fading a single renderer below 0.999 moves
        // it to the blended pass though its material is opaque.
        bool transparent = material.transparent || color.a < 0.999f;
        item.inView = inView;  // out of view but casting: drawn into the shadow map only
        // Only opaque items can cast: DrawShadowMap walks the opaque batches alone, so a
        // transparent item out of view has no use and is dropped.
        if (!transparent)
            frame.opaque.push_back(item);
        else if (inView)
            frame.transparent.push_back(item);
    }
}

void SceneRenderer::FitFog(const RenderEnvironmentSettings& environment, Frame& frame) {
    frame.fogStart = environment.fogStart;
    // For fog from 40 to 160 m the range allows 0.12 * 120 = 14.4 m and the start 0.25 * 40 = 10
    // m, so the limit is 10 m. An end before the start gives 0, which leaves fog at the vertices
    // only to bounds without size.
    frame.fogTile = std::max(0.0f, std::min(kFogTilePerRange * (environment.fogEnd - environment.fogStart),
                                            kFogTilePerStart * environment.fogStart));
    frame.cube = Primitives::Shared("cube");
}

// Fog is reckoned at the vertices where an item's faces are small enough; a big box is drawn from
// a cube cut into tiles that are (the same faces, so the same pixels but for the fog); anything
// else big gets its fog per pixel.
SceneRenderer::FogForm SceneRenderer::FogFormFor(const Mesh& mesh, const Matrix4x4& model, const Bounds& bounds,
                                                 const Frame& frame) {
    const FogForm perPixel{&mesh, LitShaders::Fog | LitShaders::PixelFog, 0};
    // The diagonal of the bounds is at least as long as any edge of the mesh, so a small enough
    // diagonal settles it without looking at the faces.
    if (bounds.size().magnitude() <= frame.fogTile) return {&mesh, LitShaders::Fog, 0};
    // Compared by address, so only renderers using the shared cube primitive itself can be tiled.
    if (&mesh != frame.cube.get()) return perPixel;
    // A square's diagonal is its side times the root of 2. With a limit of 10 m the side is 7.07
    // m, and a box 30 m long needs ceil(30 / 7.07) = 5 tiles along that axis.
    float side = frame.fogTile * std::sqrt(0.5f);  // m, a tile's diagonal within the bound
    std::array<int, 3> tiles{};
    for (int axis = 0; axis < 3; ++axis) {
        float count = std::ceil(model.GetColumn3(axis).magnitude() / side);  // the cube is 1 m
        // Negated so that NaN fails too: a fogTile of 0 makes the division infinite, or NaN for an
        // axis scaled to 0, and both must go to per-pixel fog before the cast to int.
        if (!(count <= static_cast<float>(kMaxTilesPerAxis))) return perPixel;
        // An axis scaled to 0 gives a count of 0 but still needs one tile.
        tiles[static_cast<size_t>(axis)] = std::max(1, static_cast<int>(count));
    }
    // Boxes with equal tile counts share one mesh. tiledCubes_ keeps it alive, so the plain
    // pointer returned below stays valid after this function.
    std::shared_ptr<Mesh>& tiled = tiledCubes_[tiles];
    if (!tiled) tiled = Primitives::TiledCube(tiles[0], tiles[1], tiles[2]);
    // Packs the counts as digits in base 33: 5, 1 and 1 give (5 * 33 + 1) * 33 + 1 = 5479. Each
    // count is at least 1, so the result is never 0, the value that stands for the renderer's own
    // mesh.
    return {tiled.get(), LitShaders::Fog, (tiles[0] * (kMaxTilesPerAxis + 1) + tiles[1]) * (kMaxTilesPerAxis + 1) + tiles[2]};
}

void SceneRenderer::BuildBatches(Frame& frame) {
    // By GL names, never by addresses: coplanar faces then draw in the same order in every run. A tiled
    // cube goes by the cube's name and its tiles, since when it was made hangs on which frames were drawn.
    std::sort(frame.opaque.begin(), frame.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.tiles != b.tiles) return a.tiles < b.tiles;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.inShadow != b.inShadow) return a.inShadow;
        if (a.inView != b.inView) return a.inView;
        return a.features < b.features;  // the fogged and shadowed apart from the rest: fewer batches
    });
    // Farthest first, since blending is right only when a nearer surface is drawn over what lies
    // behind it.
    std::sort(frame.transparent.begin(), frame.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    instanceData_.clear();
    instanceData_.reserve((frame.opaque.size() + frame.transparent.size()) * kInstanceFloats);
    // Copies the items' floats in order and notes where each batch begins. Three neighbours that
    // match in mesh, texture, features and both flags become one batch with firstInstance 0 and a
    // count of 3, and the next begins at 3. Only neighbours are merged, which is why the opaque
    // items are sorted by these same properties. Transparent items get a batch each, keeping their
    // order by depth.
    auto append = [&](std::vector<DrawItem>& items, std::vector<Batch>& batches, bool merge) {
        for (const DrawItem& item : items) {
            int index = static_cast<int>(instanceData_.size() / kInstanceFloats);
            instanceData_.insert(instanceData_.end(), item.instance, item.instance + kInstanceFloats);
            Batch* last = batches.empty() ? nullptr : &batches.back();
            if (merge && last && last->mesh == item.mesh && last->texture == item.texture &&
                last->features == item.features && last->inShadow == item.inShadow && last->inView == item.inView)
                ++last->instanceCount;
            else
                batches.push_back({item.mesh, item.texture, item.features, item.inShadow, item.inView, index, 1});
        }
    };
    append(frame.opaque, frame.batches, true);
    append(frame.transparent, frame.transparentBatches, false);
    // Uploaded once, before either pass, with the transparent instances after the opaque ones. The
    // batches hold indices into this buffer, so it must not be refilled until DrawMeshes is done.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
    // Counts an item once per camera, including those drawn only into the shadow map.
    stats_.meshInstances += static_cast<int>(frame.opaque.size() + frame.transparent.size());
}

// Used by the shadow and mesh passes alike, so the caller must already have chosen the program,
// textures and GL state. Draw calls and triangles of both passes are counted.
void SceneRenderer::DrawBatch(const Batch& batch) {
    // Bound first because the attribute settings below are stored in the mesh's own vertex array.
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // OpenGL 3.3 has no draw call that takes a first instance, so the attribute pointers are moved
    // instead: a batch beginning at instance 3 starts at 3 * 35 * 4 = 420 bytes.
    size_t base = static_cast<size_t>(batch.firstInstance) * kInstanceFloats * sizeof(float);
    // Columns of the model matrix, the normal matrix, colour, emission, flags.
    const int sizes[10] = {4, 4, 4, 4, 3, 3, 3, 4, 4, 2};
    size_t offset = 0;
    for (int i = 0; i < 10; ++i) {
        GLuint location = GpuResources::FirstInstance + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
        offset += sizes[i];
    }
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, batch.instanceCount);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(batch.mesh->indexCount / 3) * batch.instanceCount;
}

// Reallocates the depth texture only when the resolution changes, and then leaves the shadow
// framebuffer bound, so a caller that needs the earlier binding has to save it first.
void SceneRenderer::EnsureShadowMap(int resolution) {
    if (resolution == shadowResolution_) return;
    if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // 16 bits hold the sun's depth range to a few millimetres, and half the bytes of 24 make the
    // lookups cheaper on a software renderer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map the border's far depth: nothing there is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    // Makes a lookup return the result of comparing a reference depth with the stored one, lit
    // when it is less or equal, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment; in OpenGL 3.3 it would be incomplete if a draw or
    // read buffer were still named.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowResolution_ = resolution;
}

void SceneRenderer::FitShadowMap(RenderWorld& world, const Camera& camera, Frame& frame) {
    if (!frame.shadows) return;
    // The view is cut at the shadow distance, or at the far plane if that is nearer, so the map's
    // texels are spent only where shadows are shown.
    ShadowFit::View view{frame.cameraPosition, camera.transform()->rotation(), camera.fieldOfView, frame.aspect,
                         camera.nearClipPlane, std::min(QualitySettings::shadowDistance(), camera.farClipPlane)};
    frame.shadow = ShadowFit::For(view, world.sun()->transform()->rotation(), QualitySettings::shadowResolution(),
                                  frame.receiversLow, frame.receiversHigh);
}

void SceneRenderer::DrawShadowMap(Frame& frame) {
    if (!frame.shadows) return;
    GLint target = 0;
    // Read before EnsureShadowMap, which may bind the shadow framebuffer. It is the caller's
    // offscreen target, bound again at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    int resolution = QualitySettings::shadowResolution();
    EnsureShadowMap(resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, resolution, resolution);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Comes before the scissor test is switched on, because glClear obeys it and the texels
    // outside the rectangle would keep depths from an earlier frame.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Only the texels the view samples are drawn; the rest stay at the far depth, lit.
    const ShadowFit::Texels& rect = frame.shadow.sampled;
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so that a surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    depth_->Use();
    depth_->Set("uViewProjection", frame.shadow.map);
    for (const Batch& batch : frame.batches)
        if (batch.inShadow) DrawBatch(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

SceneRenderer::PointLights SceneRenderer::NearestPointLights(RenderWorld& world, Vector3 cameraPosition) {
    std::vector<Light*> near;
    for (Light* light : world.lights)
        if (light->lightType != LightType::Directional && light->intensity > 0.0f) near.push_back(light);
    // Ranks by the distance to the edge of a light's range, negative inside it. A light 20 m away
    // with a range of 15 m scores 5 and comes before one at 8 m with a range of 2 m, which scores
    // 6. Those beyond kMaxPointLights are left out.
    auto reach = [&](Light* l) { return Vector3::Distance(l->transform()->position(), cameraPosition) - l->range; };
    std::sort(near.begin(), near.end(), [&](Light* a, Light* b) { return reach(a) < reach(b); });
    PointLights lights;
    lights.count = std::min(static_cast<int>(near.size()), kMaxPointLights);
    for (int i = 0; i < lights.count; ++i) {
        Light* l = near[static_cast<size_t>(i)];
        Vector3 p = l->transform()->position(), d = l->transform()->forward();
        Color c = l->color * l->intensity;
        // A spot of 60 degrees stores cos(30 degrees) = 0.866. No cosine goes below -1, so -2
        // cannot be mistaken for a spot's angle.
        float cone = l->lightType == LightType::Spot ? std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
        const float pos[4] = {p.x, p.y, p.z, std::max(l->range, 1e-3f)}, col[4] = {c.r, c.g, c.b, cone},
                    dir[3] = {d.x, d.y, d.z};
        std::copy(pos, pos + 4, lights.positions + i * 4);
        std::copy(col, col + 4, lights.colors + i * 4);
        std::copy(dir, dir + 3, lights.directions + i * 3);
    }
    return lights;
}

// The program has to be in use already, because the glUniform calls below write to the current
// one.
void SceneRenderer::SetLitUniforms(ShaderProgram& lit, RenderWorld& world, const Frame& frame) {
    const RenderEnvironmentSettings& env = world.environment;
    Light* sun = world.sun();
    // Without a sun the direction is only a valid placeholder; the black colour is what removes
    // its light.
    Vector3 toSun = sun ? -(sun->transform()->forward()) : Vector3::up();
    Color sunColor = sun ? sun->color * sun->intensity : Color::black();
    lit.Set("uViewProjection", frame.viewProjection);
    lit.Set("uSunDirection", toSun.x, toSun.y, toSun.z);
    lit.Set("uSunColor", sunColor.r, sunColor.g, sunColor.b);
    lit.Set("uAmbientSky", env.ambientSky.r, env.ambientSky.g, env.ambientSky.b);
    lit.Set("uAmbientGround", env.ambientGround.r, env.ambientGround.g, env.ambientGround.b);
    lit.Set("uCameraPosition", frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    lit.Set("uFogColor", env.fogColor.r, env.fogColor.g, env.fogColor.b);
    float fogScale = 1.0f / std::max(env.fogEnd - env.fogStart, 1e-3f);
    // A distance times the first value plus the second runs from 0 at the start of the fog to 1 at
    // its end. From 40 to 160 m the pair is 1/120 and -1/3, so 100 m gives 0.5.
    lit.Set("uFog", fogScale, -env.fogStart * fogScale);
    const PointLights& points = frame.pointLights;
    lit.Set("uPointCount", points.count);
    if (points.count > 0) {
        glUniform4fv(lit.Location("uPointPosition"), points.count, points.positions);
        glUniform4fv(lit.Location("uPointColor"), points.count, points.colors);
        glUniform3fv(lit.Location("uPointDirection"), points.count, points.directions);
    }
    lit.Set("uShadowMatrix", frame.shadow.map);
    // Texture units, matching DrawMeshes: a batch's own texture on unit 0 and the shadow map on
    // unit 1.
    lit.Set("uTexture", 0);
    lit.Set("uShadowMap", 1);
}

void SceneRenderer::UseLitVariant(RenderWorld& world, Frame& frame, unsigned itemFeatures) {
    unsigned features = itemFeatures | frame.features;
    ShaderProgram& lit = lit_->For(features);
    lit.Use();
    // A program keeps its uniforms while others are in use, so each variant is set up once per
    // Frame. A second camera has a new Frame and sets them again with its own matrices.
    if (frame.variantsReady & (1u << features)) return;
    SetLitUniforms(lit, world, frame);
    frame.variantsReady |= 1u << features;
}

void SceneRenderer::DrawMeshes(RenderWorld& world, Frame& frame) {
    // Has to be done before the first UseLitVariant, which adds the point light feature to the
    // variant and uploads these arrays.
    frame.pointLights = NearestPointLights(world, frame.cameraPosition);
    frame.features = frame.pointLights.count > 0 ? LitShaders::PointLights : 0u;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame.shadows ? shadowTexture_ : 0);
    // Leaves unit 0 active, so the glBindTexture calls in the loops below do not replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_CULL_FACE);
    // Front faces wind clockwise here, the opposite of GL's default; meshes wound the other way
    // would show their insides.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // No batch has all bits set, so the first one always selects its program.
    unsigned inUse = ~0u;
    for (bool textured : {false, true}) {
        for (const Batch& batch : frame.batches) {
            // Skips batches that only cast shadows. The two rounds draw the untextured batches
            // before the textured ones, keeping their sorted order within each round.
            if (!batch.inView || ((batch.features & LitShaders::Textured) != 0) != textured) continue;
            if (batch.features != inUse) UseLitVariant(world, frame, batch.features);
            inUse = batch.features;
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            DrawBatch(batch);
        }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones in front, but write no depth
    // themselves, so one cannot cut out another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const Batch& batch : frame.transparentBatches) {
        UseLitVariant(world, frame, batch.features);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        DrawBatch(batch);
    }
    glDepthMask(GL_TRUE);
    // Trail ribbons in DrawBlended can face either way, so culling must be off before they are
    // drawn.
    glDisable(GL_CULL_FACE);
}

// Builds quads for particles and trails on the CPU, in one buffer with the particles first. Runs
// last so that the opaque depth is complete and hides what lies behind it.
void SceneRenderer::DrawBlended(RenderWorld& world, const Camera& camera, const Matrix4x4& viewProjection) {
    blendData_.clear();
    Quaternion rotation = camera.transform()->rotation();
    // The camera's own axes span each particle's quad, which therefore always faces the view
    // squarely.
    Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up();
    Vector3 cameraPosition = camera.transform()->position();
    for (ParticleSystem* system : world.particleSystems) {
        for (const Particle& p : system->particles()) {
            Vector3 centre = system->WorldPosition(p);
            float half = system->SizeOf(p) * 0.5f;
            Color c = system->ColorOf(p);
            Vector3 r = right * half, u = up * half;
            const Vector3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
            const Color colors[4] = {c, c, c, c};
            PushQuad(blendData_, corners, colors);
        }
        stats_.particles += system->particleCount();
    }
    // Marks where the particles end and the trails begin, since the two are drawn separately from
    // the same buffer.
    size_t particleVertices = blendData_.size() / kBlendFloats;

    for (TrailRenderer* trail : world.trails) {
        std::vector<Vector3> points;
        for (const TrailRenderer::Point& p : trail->points()) points.push_back(p.position);
        Vector3 head = trail->transform()->position();
        // Recorded points lag behind a moving object, so its present position closes the gap while
        // it emits. A head equal to the last point is left out, as it would add a segment without
        // length.
        if (!points.empty() && trail->emitting && !(points.back() == head)) points.push_back(head);
        stats_.trailPoints += static_cast<int>(points.size());
        // A ribbon needs two points; this also keeps last at 1 or more for the divisions below.
        if (points.size() < 2) continue;
        Color tint = trail->material ? trail->material->color : Color::white();
        float last = static_cast<float>(points.size() - 1);
        auto sideAt = [&](size_t i) {
            // The direction at a point runs from its previous neighbour to its next, or along the
            // single segment at either end. With four points, point 0 uses 1 - 0, point 1 uses 2 -
            // 0 and point 3 uses 3 - 2.
            Vector3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            Vector3 side = Vector3::Cross(along, cameraPosition - points[i]);
            float t = 1.0f - static_cast<float>(i) / last;  // 0 at the head, 1 at the oldest point
            float width = Mathf::Lerp(trail->startWidth, trail->endWidth, t);
            // Seen exactly end on, the cross product vanishes and has no direction to normalise,
            // so the ribbon narrows to nothing there.
            return side.sqrMagnitude() > 1e-12f ? side.normalized() * (width * 0.5f) : Vector3::zero();
        };
        auto colorAt = [&](size_t i) {
            float t = 1.0f - static_cast<float>(i) / last;
            return Color::Lerp(trail->startColor, trail->endColor, t) * tint;
        };
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // The next segment computes the same side vector for the point they share, so
            // neighbouring quads meet without gaps.
            Vector3 s0 = sideAt(i), s1 = sideAt(i + 1);
            const Vector3 corners[4] = {points[i] - s0, points[i] + s0, points[i + 1] + s1, points[i + 1] - s1};
            Color c0 = colorAt(i), c1 = colorAt(i + 1);
            const Color colors[4] = {c0, c0, c1, c1};
            PushQuad(blendData_, corners, colors);
        }
    }
    size_t totalVertices = blendData_.size() / kBlendFloats;
    // Returns before touching GL state when there is nothing to blend.
    if (totalVertices == 0) return;
    stats_.triangles += static_cast<int64_t>(totalVertices / 3);

    glBindVertexArray(blendVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blendBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blendData_.size() * sizeof(float)), blendData_.data(),
                 GL_STREAM_DRAW);
    unlit_->Use();
    unlit_->Set("uViewProjection", viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (particleVertices > 0) {
        unlit_->Set("uRound", 1);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices));
        ++stats_.drawCalls;
    }
    // A separate draw because uRound differs; it starts at the first vertex after the particles.
    if (totalVertices > particleVertices) {
        unlit_->Set("uRound", 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(particleVertices),
                     static_cast<GLsizei>(totalVertices - particleVertices));
        ++stats_.drawCalls;
    }
    // Turns depth writes back on for whatever is drawn next, such as another camera's view.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace mw
