/*
 * Keeps GL copies of meshes and textures in maps keyed by object address. MeshFor and TextureFor
 * upload when there is no copy yet or the object's version differs, then stamp the entry with the
 * current frame. EndFrame advances that frame count and frees entries whose stamp is too old, so
 * it must run once per frame after the lookups. All of it, constructor and destructor included,
 * makes GL calls and needs the GL context current.
 */
#include "platform/render/gpu_resources.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace mw {
namespace {

constexpr int64_t kUnusedFramesBeforeFree = 120;
// Must match the values array and the attribute offsets in Upload.
constexpr int kVertexFloats = 12;  // position 3, normal 3, colour 4, uv 2

}  // namespace

GpuResources::GpuResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.name);
    glDeleteTextures(1, &white_);
}

GpuMesh& GpuResources::MeshFor(const Mesh& mesh) {
    // A first lookup inserts an entry with vao 0, which forces the upload. The returned reference
    // stays valid while other meshes are added, until EndFrame drops this entry.
    GpuMesh& gpu = meshes_[&mesh];
    // Versions are unique across meshes, so a new mesh allocated at a freed one's address is still
    // seen as different and uploaded.
    if (gpu.vao == 0 || gpu.version != mesh.version()) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame_;
    return gpu;
}

// Interleaves the separate vertex arrays into one buffer and refills the existing GL objects on
// later uploads, so the names in gpu stay the same.
void GpuResources::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    std::vector<float> data(v.size() * kVertexFloats);
    for (size_t i = 0; i < v.size(); ++i) {
        float* out = &data[i * kVertexFloats];
        // Optional arrays may be empty or shorter than the vertices; the gaps get an up normal,
        // white, and uv zero.
        Vector3 normal = i < n.size() ? n[i] : Vector3::up();
        Color color = i < c.size() ? c[i] : Color::white();
        Vector2 tex = i < uv.size() ? uv[i] : Vector2::zero();
        const float values[kVertexFloats] = {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z,
                                             color.r, color.g, color.b, color.a, tex.x, tex.y};
        std::copy(values, values + kVertexFloats, out);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the call, so the vertex
    // buffer has to be bound before this runs.
    auto attribute = [&](GLuint location, int size, int offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
    };
    // Offsets are running sums of the sizes before: 0, 3, 3 + 3 = 6, 6 + 4 = 10, and 10 + 2 fills
    // the 12 floats.
    attribute(Position, 3, 0);
    attribute(Normal, 3, 3);
    attribute(VertexColor, 4, 6);
    attribute(TexCoord, 2, 10);
    // The vertex array remembers this binding, so it must be made while the vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto& triangles = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
                 GL_STATIC_DRAW);
    // Unbinds so that later index buffer bindings cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(triangles.size());
    gpu.version = mesh.version();
}

unsigned GpuResources::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    GpuTexture& gpu = textures_[texture];
    if (gpu.name == 0 || gpu.version != texture->version()) Upload(*texture, gpu);
    gpu.lastUsedFrame = frame_;
    return gpu.name;
}

void GpuResources::Upload(const Texture& texture, GpuTexture& gpu) {
    if (gpu.name == 0) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Read at upload, so a changed filterLinear takes effect with the next version change. Neither
    // filter uses mipmaps, as none are uploaded.
    GLint filter = texture.filterLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu.version = texture.version();
}

void GpuResources::EndFrame() {
    ++frame_;
    std::erase_if(meshes_, [&](const auto& entry) {
        const GpuMesh& gpu = entry.second;
        // A mesh last drawn in frame 10 survives until frame_ reaches 130, where 130 - 10 is no
        // longer below 120.
        if (frame_ - gpu.lastUsedFrame < kUnusedFramesBeforeFree) return false;
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        return true;
    });
    std::erase_if(textures_, [&](const auto& entry) {
        if (frame_ - entry.second.lastUsedFrame < kUnusedFramesBeforeFree) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

}  // namespace mw
