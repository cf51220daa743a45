// Copies the game's typeface and notes where to look for the fonts that stand in for it.

#include "bake/baker.h"
#include "engine/core/node.h"

namespace Brennik::Bake {
namespace {

void PlanFonts(Plan& plan) {
    const std::optional<std::string> source = Files::Read(plan.Source("fonts/fonts.yaml"));
    if (!source) return;
    const Node fonts = ParseYaml(*source, "fonts/fonts.yaml");
    fonts.ExpectKeys({"main", "fallbacks"});
    const Path main = fonts["main"].AsText();
    if (!std::filesystem::exists(main)) fonts["main"].Fail("this font is not installed");

    std::string fallbacks;
    for (const Node& pattern : fonts["fallbacks"].Items()) fallbacks += pattern.AsText() + "\n";
    plan.Add({.name = "fonts", .inputs = {main}, .key = fallbacks, .make = [=] {
                  return Outputs{{"fonts/main.otf", Files::Read(main).value()}, {"fonts/fallbacks.txt", fallbacks}};
              }});
}

const StepRegistration step{
    {.name = "fonts", .folders = {"fonts"}, .code = {"tools/bake/font_step.cpp"}, .plan = PlanFonts}};

}  // namespace
}  // namespace Brennik::Bake
