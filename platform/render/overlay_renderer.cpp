/*
 * Draws a DrawList2D with one upload of its vertices and indices, then one indexed draw for each
 * batch that has indices. The constructor builds two shader programs and records the vertex layout
 * in a vertex array; Draw refills the same two buffers on each call and picks a program by whether
 * the batch has a texture. Batches go out in list order without a depth test, so later ones blend
 * over earlier ones. The OpenGL context must be current during construction, drawing and
 * destruction.
 */
#include "platform/render/overlay_renderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/draw_list_2d.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture.h"

namespace mw {
namespace {

// Positions are pixels with the origin at the bottom left: on a screen 800 wide, x = 0, 400 and
// 800 become -1, 0 and 1. The locations 0, 2 and 3 must agree with the GpuResources attribute
// numbers used in the constructor.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform vec2 uScreenSize;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Untextured panels skip the lookup of a white texel: a software rasteriser pays for it per pixel,
// and the big translucent panels are most of the interface's pixels.
const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

// Keeps a reference to resources, which must therefore outlive this object.
OverlayRenderer::OverlayRenderer(GpuResources& resources)
    : resources_(resources),
      textured_(std::make_unique<ShaderProgram>("overlay", kVertex, kFragment)),
      plain_(std::make_unique<ShaderProgram>("overlay, plain colour", kVertex, kPlainFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers the index buffer binding, so Draw gets it back by binding vao_
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(DrawList2D::Vertex);
    glEnableVertexAttribArray(GpuResources::Position);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so
    // vertexBuffer_ has to be bound first.
    glVertexAttribPointer(GpuResources::Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawList2D::Vertex, position)));
    glEnableVertexAttribArray(GpuResources::TexCoord);
    glVertexAttribPointer(GpuResources::TexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawList2D::Vertex, uv)));
    glEnableVertexAttribArray(GpuResources::VertexColor);
    glVertexAttribPointer(GpuResources::VertexColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawList2D::Vertex, color)));
    glBindVertexArray(0);
}

OverlayRenderer::~OverlayRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

bool OverlayRenderer::valid() const { return textured_->valid() && plain_->valid(); }

int OverlayRenderer::Draw(const DrawList2D& list, int width, int height) {
    if (list.indices().empty()) return 0;
    glBindVertexArray(vao_);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is bound again before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawList2D::Vertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    // The textured program comes last and so stays in use, which the uTexture call and the
    // starting value of inUse below both rely on.
    for (ShaderProgram* shader : {plain_.get(), textured_.get()}) {
        shader->Use();
        shader->Set("uScreenSize", static_cast<float>(width), static_cast<float>(height));
    }
    textured_->Set("uTexture", 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int drawCalls = 0;
    const ShaderProgram* inUse = textured_.get();
    for (const DrawList2D::Batch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        ShaderProgram* shader = batch.texture ? textured_.get() : plain_.get();
        if (shader != inUse) shader->Use();
        inUse = shader;
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The clip is widened to whole pixels: x 10.4 and width 20.2 give 10 to 31, a width of
            // 21. Sizes are held at 0 or more because glScissor rejects negative ones.
            GLint x = static_cast<GLint>(std::floor(batch.clip.x)), y = static_cast<GLint>(std::floor(batch.clip.y));
            glScissor(x, y, std::max(0, static_cast<GLint>(std::ceil(batch.clip.x + batch.clip.width)) - x),
                      std::max(0, static_cast<GLint>(std::ceil(batch.clip.y + batch.clip.height)) - y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(batch.texture.get()));
        // The offset is in bytes, not indices: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++drawCalls;
    }
    // Depth testing and face culling stay off on return, so a later pass that needs them must
    // enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace mw
