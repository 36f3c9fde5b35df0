/*
 * Compiles a vertex and a fragment shader, links them into a GL program and sets its uniforms by
 * name. A failure at either stage is logged and leaves program_ at 0, which valid() reports. The
 * Set overloads find their target through Location, which caches each lookup. The glUniform calls
 * write to the program currently in use, so Use must come before Set.
 */
#include "platform/render/shader_program.h"

#include <epoxy/gl.h>

#include "platform/core/log.h"
#include "platform/math/matrix4x4.h"

namespace mw {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Either handle may be 0 here; glDeleteShader ignores 0, so the stage that did compile is
    // freed without a further test.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only flags them for deletion and frees them together
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' does not link: " + log);
        glDeleteProgram(program_);
        program_ = 0;
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    int location = glGetUniformLocation(program_, uniform);
    // A name without an active uniform gives -1, which is cached as well. The glUniform calls
    // silently ignore -1, so setting such a uniform does nothing.
    locations_[uniform] = location;
    return location;
}

void ShaderProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, float x, float y) { glUniform2f(Location(uniform), x, y); }
void ShaderProgram::Set(const char* uniform, float x, float y, float z) { glUniform3f(Location(uniform), x, y, z); }
void ShaderProgram::Set(const char* uniform, float x, float y, float z, float w) {
    glUniform4f(Location(uniform), x, y, z, w);
}
void ShaderProgram::Set(const char* uniform, const Matrix4x4& matrix) {
    // GL_FALSE means no transpose: GL reads matrix.m as 16 floats in column-major order.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, matrix.m);
}

}  // namespace mw
