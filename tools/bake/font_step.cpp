// Copies the game's typeface and lists the installed fonts that stand in for it.

#include <glob.h>

#include <algorithm>

#include "bake/baker.h"
#include "engine/core/node.h"
#include "engine/core/strings.h"

namespace Brennik::Bake {
namespace {

std::vector<std::string> FindFallbacks(const Node& patterns) {
    std::vector<std::string> files;
    for (const Node& pattern : patterns.Items()) {
        glob_t matches{};
        glob(pattern.AsText().c_str(), 0, nullptr, &matches);
        for (size_t i = 0; i < matches.gl_pathc; ++i) {
            if (std::ranges::count(files, matches.gl_pathv[i]) == 0) files.emplace_back(matches.gl_pathv[i]);
        }
        globfree(&matches);
    }
    return files;
}

void PlanFonts(Plan& plan) {
    const std::optional<std::string> source = Files::Read(plan.Source("fonts/fonts.yaml"));
    if (!source) return;
    const Node fonts = ParseYaml(*source, "fonts/fonts.yaml");
    fonts.ExpectKeys({"main", "fallbacks"});
    const Path main = fonts["main"].AsText();
    if (!std::filesystem::exists(main)) fonts["main"].Fail("this font is not installed");

    const std::string fallbacks = Join(FindFallbacks(fonts["fallbacks"]), "\n");
    plan.Add({.name = "fonts", .inputs = {main}, .key = fallbacks, .make = [=] {
                  return Outputs{{"fonts/main.otf", Files::Read(main).value()}, {"fonts/fallbacks.txt", fallbacks}};
              }});
}

const StepRegistration step{
    {.name = "fonts", .folders = {"fonts"}, .code = {"tools/bake/font_step.cpp"}, .plan = PlanFonts}};

}  // namespace
}  // namespace Brennik::Bake
