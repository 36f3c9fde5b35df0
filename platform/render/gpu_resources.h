#pragma once
#include <cstdint>
#include <map>

namespace mw {

class Mesh;
class Texture;

// A mesh uploaded to the GPU: a vertex array with position, normal, colour and uv.
struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsedFrame = 0;
};

// Uploads meshes and textures when first drawn or changed, and frees those unused for a while.
class GpuResources {
public:
    // Vertex attribute locations shared by the shaders.
    enum Attribute { Position = 0, Normal = 1, VertexColor = 2, TexCoord = 3, FirstInstance = 4 };

    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    GpuMesh& MeshFor(const Mesh& mesh);
    // The texture's GL name; a white texel for null.
    unsigned TextureFor(const Texture* texture);
    // Call once a frame after drawing.
    void EndFrame();

private:
    struct GpuTexture {
        unsigned name = 0;
        uint64_t version = 0;
        int64_t lastUsedFrame = 0;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Upload(const Texture& texture, GpuTexture& gpu);

    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const Texture*, GpuTexture> textures_;
    unsigned white_ = 0;
    int64_t frame_ = 0;
};

}  // namespace mw
