/*
 * Turns the sources under "textures" into PNG files, one job for each source. PlanTextures only
 * lists the jobs; the reading and painting happen in their make functions. A YAML recipe goes
 * through PaintRecipe, which paints either a matcap from soft ellipses and a rim or an atlas of
 * flat tiles, while a PNG is passed on byte for byte.
 */
#include "bake/baker.h"
#include "engine/render/texture.h"

namespace Brennik::Bake {
namespace {

/// A soft-edged ellipse of light on the ball of a matcap, which spans -1 to 1.
struct Highlight {
    Vec2 at;
    Vec2 size{0.1f};
    float turn = 0;
    float softness = 0.3f;  // the share of its radius over which it fades
    float strength = 1;

    float On(Vec2 point) const {
        // Turned into the ellipse's own axes and divided by its size, the point has length 1 on
        // the outline, so neither size may be 0. With a softness of 0.3 the light is full up to
        // 0.7, half at 0.85 and gone at 1.
        const Vec2 local = AngleAxis(-turn, Axis::Forward) * Vec3(point - at, 0);
        return strength * (1 - glm::smoothstep(1 - softness, 1.0f, glm::length(local / size)));
    }

    REFLECT_RECORD(at, size, turn, softness, strength)
};

/// The sheen of a material, as `Material::matcap` lays it out.
struct MatcapRecipe {
    static constexpr int Side = 384;  // fine enough to be read without filtering

    std::vector<Highlight> highlights;
    std::vector<Highlight> glows;
    float rim = 0;
    float rimWidth = 0.2f;

    ImageData Paint() const {
        return PaintImage(Side, [&](Vec2 uv) {
            // The ball's edge falls 0.49 from the centre, which leaves a hundredth of the side
            // free around it.
            const Vec2 point = (uv - 0.5f) / 0.49f;
            const float edge = glm::smoothstep(1 - rimWidth, 1.0f, glm::length(point));
            // Highlights, glows and rim each get a channel of their own. Squaring holds the rim to
            // the edge: with a width of 0.2 it is at a quarter of its strength at 0.9. Beyond the
            // ball it stays at full strength.
            return Vec4(Sum(highlights, point), Sum(glows, point), rim * edge * edge, 1);
        });
    }

    static float Sum(const std::vector<Highlight>& lights, Vec2 point) {
        float sum = 0;
        for (const Highlight& light : lights) sum += light.On(point);
        return sum;
    }

    REFLECT_RECORD(highlights, glows, rim, rimWidth)
};

/// A square of flat colours, from the top left.
struct AtlasRecipe {
    int tileSize = 4;
    std::vector<std::vector<Color>> rows;

    ImageData Paint() const {
        const float count = float(rows.size());
        // Rows count from the top while uv.y grows upwards, hence the flip: among 4 rows, uv (0.3,
        // 0.9) picks row 0, column 1.
        return PaintImage(tileSize * int(rows.size()),
                          [&](Vec2 uv) { return rows[size_t((1 - uv.y) * count)][size_t(uv.x * count)].Rgba(); });
    }

    REFLECT_RECORD(tileSize, rows)
};

ImageData PaintRecipe(const Node& recipe) {
    recipe.ExpectKeys({"matcap", "atlas"});
    // A matcap wins if the recipe has both keys.
    if (recipe.Has("matcap")) return FromNode<MatcapRecipe>(recipe["matcap"]).Paint();
    const auto atlas = FromNode<AtlasRecipe>(recipe["atlas"]);
    const bool square =
        std::ranges::all_of(atlas.rows, [&](const auto& row) { return row.size() == atlas.rows.size(); });
    // Paint uses the number of rows for the columns too, so a short row would be read past its
    // end. An empty atlas passes the square test and needs its own.
    if (!square || atlas.rows.empty() || atlas.tileSize < 1) recipe.Fail("an atlas needs as many rows as columns");
    return atlas.Paint();
}

void PlanTextures(Plan& plan) {
    for (const std::string& name : plan.Sources("textures", ".yaml")) {
        const Path source = plan.Source(name + ".yaml");
        plan.Add({.name = name, .inputs = {source}, .make = [=] {
                      const Node recipe = ParseYaml(Files::Read(source).value(), name + ".yaml");
                      return Outputs{{name + ".png", PaintRecipe(recipe).ToPng()}};
                  }});
    }
    for (const std::string& name : plan.Sources("textures", ".png")) {
        const Path source = plan.Source(name + ".png");
        plan.Add({.name = name, .inputs = {source}, .make = [=] {
                      return Outputs{{name + ".png", Files::Read(source).value()}};
                  }});
    }
}

const StepRegistration registration{{
    .name = "textures",
    .folders = {"textures"},
    .code = {"tools/bake/pictures/texture_step.cpp"},
    .plan = PlanTextures,
}};

}  // namespace

}  // namespace Brennik::Bake
