// A linked GL ES 3 shader program from vertex and fragment source, with its uniform locations looked
// up once by name. Failing to compile or link leaves it invalid with the driver's log as the reason.
#pragma once

#include "engine/MathTypes.h"

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace orrivex::desktop {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `name` goes into the error text. Both sources start after a shared "#version 300 es" line.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    // -1 for a uniform the program does not have (the driver may optimise unused ones away).
    GLint Location(const char* uniform);
    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(const char* uniform, const Vec2& v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, const Vec3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, const Vec4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, const Mat4& m);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace orrivex::desktop
