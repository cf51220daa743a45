/*
 * Builds a GLSL program from two sources and sets its uniforms by name. The constructor compiles
 * and links, and throws with the driver's log at the first step that fails. Afterwards `Use` must
 * come before `Set`, since uniforms go to whichever program is current. Locations are asked for
 * once a name and then remembered.
 */
#include "engine/render/gpu/shader.h"

#include <GLES3/gl3.h>

#include <array>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gpu/gpu_texture.h"

namespace Brennik::Engine {
namespace {

constexpr std::string_view Preamble =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\nprecision highp sampler2DShadow;\n";

void Attach(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
    const std::string source = std::string(Preamble).append(defines).append("\n#line 1\n").append(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 2048> message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glAttachShader(program, shader);
    // While attached, the shader is only marked for deletion; it goes once it is detached or the
    // program is deleted.
    glDeleteShader(shader);
    if (!compiled) {
        // The destructor doesn't run when the constructor throws, so the program has to go here.
        glDeleteProgram(program);
        throw std::runtime_error(std::string("A shader does not compile: ") + message.data());
    }
}

}  // namespace

Shader::Shader(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines)
    : program(glCreateProgram()) {
    Attach(program, GL_VERTEX_SHADER, defines, vertexSource);
    Attach(program, GL_FRAGMENT_SHADER, defines, fragmentSource);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 2048> message{};
        glGetProgramInfoLog(program, message.size(), nullptr, message.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("A shader does not link: ") + message.data());
    }
    // Linked, the program needs its stages no more; detached, the driver lets go of what it compiled them to.
    std::array<GLuint, 2> stages{};
    GLsizei count = 0;
    glGetAttachedShaders(program, GLsizei(stages.size()), &count, stages.data());
    for (GLsizei stage = 0; stage < count; ++stage) glDetachShader(program, stages[stage]);
}

Shader::~Shader() { glDeleteProgram(program); }

void Shader::Use() const { glUseProgram(program); }

void Shader::Set(std::string_view name, float value) { glUniform1f(Location(name), value); }

void Shader::Set(std::string_view name, const glm::vec2& value) { glUniform2fv(Location(name), 1, &value.x); }

void Shader::Set(std::string_view name, const glm::vec3& value) { glUniform3fv(Location(name), 1, &value.x); }

void Shader::Set(std::string_view name, const glm::vec4& value) { glUniform4fv(Location(name), 1, &value.x); }

void Shader::Set(std::string_view name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::Set(std::string_view name, const GpuTexture& texture, int unit) {
    texture.Bind(unit);
    // The sampler takes the number of the unit, not the texture's id, so different textures in one
    // draw need different units.
    glUniform1i(Location(name), unit);
}

int Shader::Location(std::string_view name) {
    // A missing name is remembered as -1, which the uniform calls ignore. Looking up a known name
    // builds no string; a new one is copied because OpenGL needs a terminating null.
    if (const auto known = locations.find(name); known != locations.end()) return known->second;
    const std::string key(name);
    return locations[key] = glGetUniformLocation(program, key.c_str());
}

}  // namespace Brennik::Engine
