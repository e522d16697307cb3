/*
 * Compiles a vertex and a fragment shader, links them and keeps the program together with a cache
 * of uniform locations. Build works on local handles and takes the new program over only after a
 * successful link, so a failed rebuild leaves the earlier program in place. The setters write to
 * the program in use, so Use has to come before them.
 */
#include "desktop/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace orrivex::desktop {

using engine::Mat4;
namespace {

constexpr const char* Preamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log still reads as an empty string.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // The preamble comes first because #version must open the shader text; the sources must not
    // bring their own.
    const char* parts[] = {Preamble, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) {
        error = name + " " + error;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        error = name + " " + error;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps a deleted shader for as long as it is attached, so the program still links and the
    // shaders go away with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
        error = name + " link: " + text.data();
        glDeleteProgram(program);
        return false;
    }
    // Locations belong to one linked program, so the cache is emptied along with the old one.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    locations_.clear();
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A -1 is remembered as well; glUniform calls ignore that location, so setting a missing
    // uniform does nothing.
    GLint at = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, at);
    return at;
}

void GlProgram::Set(const char* uniform, const Mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace orrivex::desktop
