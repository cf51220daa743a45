/*
 * Times the building of a figure's mesh and of the lattice made from it. Reading the files happens
 * once, before the loop.
 */
#include <map>

#include <benchmark/benchmark.h>

#include "engine/core/files.h"
#include "shapes/shape_lattice.h"
#include "shapes/shape_mesh.h"
#include "shapes/shape_reader.h"

namespace Brennik::Shapes {
namespace {

void BakeFigure(benchmark::State& state, const char* figure) {
    // The shapes are read as written, from the project that the build folder belongs to.
    const Path folder = Files::ProgramFolder() / "../project/content/shapes";
    if (!std::filesystem::is_directory(folder)) return state.SkipWithError("no project beside this program");
    std::map<std::string, Node> files;
    // Hands out pointers into the map. A std::map never moves its entries and try_emplace leaves
    // an existing one alone, so earlier pointers stay valid while a shape pulls in more files.
    const ShapeSource source = [&](const std::string& name) {
        return &files.try_emplace(name, ParseYaml(Files::Read(folder / (name + ".yaml")).value(), name)).first->second;
    };
    const Shape shape = ReadShape(*source(figure), source);
    for (auto _ : state) benchmark::DoNotOptimize(BuildLattice(shape, BuildMesh(shape)));
}
BENCHMARK_CAPTURE(BakeFigure, Default, "figures/default")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BakeFigure, Dragon, "figures/dragon")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brennik::Shapes
