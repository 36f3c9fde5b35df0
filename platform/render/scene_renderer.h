#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"

namespace mw {

class Camera;
class Renderer;
class GpuResources;
class LitShaders;
class Mesh;
struct RenderEnvironmentSettings;
class RenderWorld;
class ShaderProgram;
struct GpuMesh;

// Draws one scene as a camera sees it: the sun's shadow map, the meshes (instanced
// by mesh and texture, lit flat with hemisphere ambient, sun and point lights, fog),
// then particles and trails blended on top.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshInstances = 0;
        int64_t triangles = 0;  // every pass's
        int particles = 0;
        int trailPoints = 0;
    };

    explicit SceneRenderer(GpuResources& resources);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const;
    // Draws into the bound framebuffer of width x height pixels; stats() adds up.
    void Draw(RenderWorld& world, const Camera& camera, int width, int height);
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct DrawItem;
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        unsigned features;  // of the lit shader, but point lights
        bool inShadow;
        bool inView;
        int firstInstance;
        int instanceCount;
    };
    struct PointLights;
    struct Frame;
    struct Seen {
        Renderer* renderer;
        Bounds bounds;
        bool inView;
    };
    struct FogForm {
        const Mesh* mesh;
        unsigned features;  // of the lit shader
        int tiles;          // packed tiles of a tiled cube standing in for the mesh; 0 for the mesh itself
    };

    static std::vector<Seen> SeeRenderers(RenderWorld& world, const Matrix4x4& viewProjection, Frame& frame);
    void CollectItems(const std::vector<Seen>& seen, Frame& frame);
    static void FitFog(const RenderEnvironmentSettings& environment, Frame& frame);
    FogForm FogFormFor(const Mesh& mesh, const Matrix4x4& model, const Bounds& bounds, const Frame& frame);
    void BuildBatches(Frame& frame);
    // The sun's view of the near part of the camera's, into frame.shadow.
    void FitShadowMap(RenderWorld& world, const Camera& camera, Frame& frame);
    void DrawShadowMap(Frame& frame);
    static PointLights NearestPointLights(RenderWorld& world, Vector3 cameraPosition);
    void SetLitUniforms(ShaderProgram& lit, RenderWorld& world, const Frame& frame);
    void UseLitVariant(RenderWorld& world, Frame& frame, unsigned itemFeatures);
    void DrawMeshes(RenderWorld& world, Frame& frame);
    void DrawBatch(const Batch& batch);
    void DrawBlended(RenderWorld& world, const Camera& camera, const Matrix4x4& viewProjection);
    void EnsureShadowMap(int resolution);

    GpuResources& resources_;
    std::unique_ptr<LitShaders> lit_;
    std::unique_ptr<ShaderProgram> depth_;
    std::unique_ptr<ShaderProgram> unlit_;
    unsigned instanceBuffer_ = 0;
    unsigned blendVao_ = 0;
    unsigned blendBuffer_ = 0;
    unsigned shadowFramebuffer_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowResolution_ = 0;
    std::vector<float> instanceData_;
    std::vector<float> blendData_;
    std::map<std::array<int, 3>, std::shared_ptr<Mesh>> tiledCubes_;  // by tiles along x, y, z
    Stats stats_;
};

}  // namespace mw
