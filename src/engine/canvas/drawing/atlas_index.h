#pragma once

#include <istream>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Brennik::Engine {

/// The dark outline of all interface art, as red, green and blue from 0 to 1.
inline constexpr float InkColor[] = {0x2b / 255.0f, 0x1b / 255.0f, 0x4d / 255.0f};

/// One line of a baked atlas index, `sprites/FOLDER.atlas`. Its pages, `sprites/FOLDER.N.png`, are premultiplied.
struct AtlasEntry {
    std::string name;
    int page = 0;
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{1.0f};
    glm::vec2 size{0.0f};         // in canvas units
    glm::vec4 borders{0.0f};      // left, top, right and bottom, which keep their size when it is stretched
    glm::vec4 flatCenter{-1.0f};  // the one colour between its borders, or negative
    bool painted = false;         // its channels are shares of tint, white and shade; the rest of its alpha is ink

    friend std::ostream& operator<<(std::ostream& out, const AtlasEntry& entry) {
        ForEachField(entry, [&](const auto&... fields) { ((out << fields << ' '), ...); });
        return out << '\n';
    }

    friend std::istream& operator>>(std::istream& in, AtlasEntry& entry) {
        ForEachField(entry, [&](auto&... fields) { (in >> ... >> fields); });
        return in;
    }

private:
    static void ForEachField(auto& entry, auto visit) {
        visit(entry.name, entry.page, entry.uvTopLeft.x, entry.uvTopLeft.y, entry.uvBottomRight.x,
              entry.uvBottomRight.y, entry.size.x, entry.size.y, entry.borders.x, entry.borders.y, entry.borders.z,
              entry.borders.w, entry.flatCenter.r, entry.flatCenter.g, entry.flatCenter.b, entry.flatCenter.a,
              entry.painted);
    }
};

}  // namespace Brennik::Engine
