/*
 * Builds trees of objects from content, caches them, and places copies in scenes. Templates for
 * the same path, or for the same text at the same place, share one Source in a map, whose entries
 * keep their address as it grows. Root builds the tree once, Instantiate copies it, and
 * ForgetTemplates drops the built trees but not the sources.
 */
#include "engine/scene/template.h"

#include <map>

#include "engine/scene/content.h"
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {

// An empty `path` marks one written in place, and an empty `name` one that hasn't been read yet.
struct Template::Source {
    std::string path;
    Node inPlace;
    std::string name;
    std::unique_ptr<Object> root;
    bool building = false;
};

namespace {

// A source outlives a reset of the world, so that a `Template` kept in a static never dangles.
std::map<std::string, Template::Source>& Sources() {
    static auto* sources = new std::map<std::string, Template::Source>;
    return *sources;
}

Ref<Object> Place(std::unique_ptr<Object> copy, Ref<Object> parent, const Vec3* position, const Quat* rotation) {
    copy->SetName(copy->Name() + "(Clone)");
    Object& placed = Lifecycle::Link(std::move(copy), parent ? *parent : Scenes::Active()->Trunk());
    // Comes after the link, as a world pose is converted through the parent, and before Refresh,
    // so that creation hooks see the final placement.
    if (position) placed.SetPose(*position, *rotation);
    Lifecycle::Refresh(placed);
    return &placed;
}

}  // namespace

Template Template::Load(std::string path) { return FromNode(std::move(path)); }

Template Template::FromNode(const Node& node) {
    Template found;
    if (node.IsMap()) {
        found.source = &Sources()[node.Where() + ToJsonText(node)];
        found.source->inPlace = node;
        found.Root();  // no check of files would reach its mistakes
    } else {
        // A file is just checked for here, and built by the first Root().
        if (!Content::Exists(node.AsText())) node.FailUnknown("template", node.AsText(), Content::List(""));
        found.source = &Sources()[node.AsText()];
        found.source->path = node.AsText();
    }
    return found;
}

const std::string& Template::Name() const {
    if (!source) throw std::logic_error("Used an empty template");
    if (source->name.empty()) {
        const Node& written = source->path.empty() ? source->inPlace : Content::Read(source->path);
        source->name = NameOfContent(written, source->path);
    }
    return source->name;
}

const std::string& Template::ContentPath() const {
    static const std::string none;
    return source ? source->path : none;
}

Ref<Object> Template::Root() const {
    const std::string& name = Name();
    if (source->root) return source->root.get();
    // Reached when building this tree asks for its own root again, say when A needs B and B needs
    // A.
    if (source->building) throw ContentError(fmt::format("the template '{}' needs itself to load", name));
    const Node description =
        source->path.empty() ? Content::Expand(source->inPlace) : Content::ExpandFile(source->path);
    source->building = true;
    try {
        source->root = BuildObjects(description, name);
    } catch (...) {
        // Without this, a retry after a failure would be taken for a template that needs itself.
        source->building = false;
        throw;
    }
    source->building = false;
    source->root->SetName(name);
    return source->root.get();
}

Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent) {
    return Place(Lifecycle::Copy(*original), parent, nullptr, nullptr);
}

Ref<Object> Instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent) {
    return Place(Lifecycle::Copy(*original), parent, &position, &rotation);
}

void ForgetTemplates() {
    for (auto& [key, source] : Sources()) {
        // The path and the content in place stay, so a Template made earlier builds anew on its
        // next use.
        source.root.reset();
        source.name.clear();
    }
}

}  // namespace Brennik::Engine
