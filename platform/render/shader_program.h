/*
 * Declares the owner of one GL program handle: the constructor builds it, the destructor deletes
 * it, and copying is disabled so that two objects cannot delete the same handle.
 */
#pragma once
#include <map>
#include <string>

namespace mw {

struct Matrix4x4;

// A linked GLSL program; compile and link errors are logged with the program's name.
class ShaderProgram {
public:
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const;
    int Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, float x, float y);
    void Set(const char* uniform, float x, float y, float z);
    void Set(const char* uniform, float x, float y, float z, float w);
    void Set(const char* uniform, const Matrix4x4& matrix);

private:
    unsigned program_ = 0;
    // Filled by Location on first use; entries stay valid because the program is linked just once,
    // in the constructor.
    std::map<std::string, int> locations_;
};

}  // namespace mw
