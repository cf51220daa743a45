#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/fwd.hpp>

namespace Brennik::Engine {

class GpuTexture;

/// A GLSL ES 3.00 program. Sources start after the version and precision lines, which are added here.
class Shader {
public:
    /// Throws with the compiler's message when a source is wrong.
    Shader(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;

    // These act on the shader in use; a name that it doesn't read is ignored.
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const glm::vec2& value);
    void Set(std::string_view name, const glm::vec3& value);
    void Set(std::string_view name, const glm::vec4& value);
    void Set(std::string_view name, const glm::mat4& value);
    void Set(std::string_view name, const GpuTexture& texture, int unit = 0);

private:
    int Location(std::string_view name);

    unsigned program = 0;
    std::map<std::string, int, std::less<>> locations;
};

}  // namespace Brennik::Engine
