/*
 * Translates between layer names, indices and bit masks. A name's position in the list is its
 * index, and a mask has bit `1 << index` set for it, which is why 32 names are the limit.
 */
#include "engine/scene/layer.h"

#include "engine/core/reflection.h"
#include "engine/scene/content.h"

namespace Brennik::Engine {
namespace {

const std::vector<std::string>& LayerNames() {
    // Read at the first use and kept from then on. If reading throws, the next call tries again.
    static const auto names = [] {
        const Node& list = Content::Read("layers")["layers"];
        if (list.Size() > 32) list.Fail("there are at most 32 layers");
        return FromNode<std::vector<std::string>>(list);
    }();
    return names;
}

}  // namespace

Layer Layer::Named(std::string_view name) { return FromNode(std::string(name)); }

Layer Layer::FromNode(const Node& node) {
    const auto found = std::ranges::find(LayerNames(), node.AsText());
    if (found == LayerNames().end()) node.FailUnknown("layer", node.AsText(), LayerNames());
    return {int(found - LayerNames().begin())};
}

std::string Layer::Name() const { return LayerNames().at(index); }

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) mask.bits |= 1u << Layer::Named(name).index;
    return mask;
}

LayerMask LayerMask::FromNode(const Node& node) {
    if (node.IsMap()) {
        node.ExpectKeys({"except"});
        // Inverts the mask of the names: excepting layers 0 and 2, bits 5, leaves 0xFFFFFFFA.
        return {~FromNode(node["except"]).bits};
    }
    if (!node.IsList()) return node.AsText() == "all" ? All() : LayerMask{1u << Layer::FromNode(node).index};
    LayerMask mask;
    for (const Node& name : node.Items()) mask.bits |= FromNode(name).bits;
    return mask;
}

}  // namespace Brennik::Engine
