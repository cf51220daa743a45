/*
 * Bakes each shape file into a mesh, and into a lattice too if it has flesh. PlanShapes first
 * parses all the files into one library, since shapes can draw on each other, and then adds a job
 * for each shape outside a kit folder. CollectUses finds the files a job depends on, and BakeShape
 * resolves the same names from the library when the job runs.
 */
#include <map>
#include <memory>
#include <set>

#include "bake/baker.h"
#include "shapes/shape_lattice.h"
#include "shapes/shape_mesh.h"
#include "shapes/shape_reader.h"

namespace Brennik::Shapes {

namespace {

/// The parsed shape files, by their names under `content/shapes`.
using Library = std::map<std::string, Node>;

/// Adds the names of the files that `node` draws on, however indirectly.
void CollectUses(const Node& node, const Library& library, std::set<std::string>& names) {
    for (const Node* use : {node.Find("use"), node.Find("palette")}) {
        const auto used = use && use->IsText() ? library.find(use->AsText()) : library.end();
        // A name is followed only when it is new to the set, so files that use each other end the
        // recursion instead of looping. Names that aren't in the library are passed over here.
        if (used != library.end() && names.insert(used->first).second) CollectUses(used->second, library, names);
    }
    for (const Node& item : node.Items()) CollectUses(item, library, names);
}

Bake::Outputs BakeShape(const std::string& name, const Library& library) {
    const Node& file = library.at(name);
    const Shape shape = ReadShape(file, [&](const std::string& used) {
        const auto found = library.find(used);
        return found == library.end() ? nullptr : &found->second;
    });
    try {
        const ShapeMesh mesh = BuildMesh(shape);
        Bake::Outputs outputs{{"shapes/" + name + ".mesh", mesh.data.ToBytes()}};
        if (!shape.flesh.empty()) outputs["shapes/" + name + ".lattice"] = BuildLattice(shape, mesh).ToBytes();
        return outputs;
    } catch (const std::runtime_error& error) {
        // Errors from building know nothing of the file, so they are raised again through its
        // node.
        file.Fail(error.what());
    }
}

void PlanShapes(Bake::Plan& plan) {
    constexpr std::string_view folder = "shapes/";
    // Shared by the jobs, whose make functions keep it alive after this function returns.
    const auto library = std::make_shared<Library>();
    for (const std::string& path : plan.Sources("shapes", ".yaml")) {
        const std::string file = path + ".yaml";
        (*library)[path.substr(folder.size())] = ParseYaml(Files::Read(plan.Source(file)).value(), "content/" + file);
    }
    for (const auto& [name, file] : *library) {
        // The added slash lets "kit/bolt" match as well as "props/kit/bolt", but not
        // "toolkit/bolt". Kit files get no job, yet stay in the library for others to use.
        if (("/" + name).find("/kit/") != std::string::npos) continue;
        // Starts with the shape itself, so that its own file is among the inputs.
        std::set<std::string> uses{name};
        CollectUses(file, *library, uses);
        Bake::Job job{.name = name, .make = [name, library] { return BakeShape(name, *library); }};
        for (const std::string& used : uses) job.inputs.push_back(plan.Source("shapes/" + used + ".yaml"));
        plan.Add(std::move(job));
    }
}

const Bake::StepRegistration registration({
    .name = "shapes",
    .folders = {"shapes"},
    .code = {"tools/shapes", "src/engine/render/mesh_data.cpp", "src/engine/softbody/lattice_data.cpp"},
    .plan = PlanShapes,
});

}  // namespace

}  // namespace Brennik::Shapes
