/*
 * Turns a description that extends other files into one complete node. `ExpandObject` takes out
 * `extends` and `with`, lets `ExpandWith` load that file and fill in its parameters, and merges
 * its own changes over the result. The two call each other up the chain, so the furthest base is
 * complete before anything is laid over it. Children are expanded last, in the merged object.
 */
#include "engine/core/reflection.h"
#include "engine/scene/content.h"

namespace Brennik::Engine {
namespace {

constexpr int DeepestExtension = 64;

/// Replaces "$name" by that parameter's value, and "${name}" inside a text by its text.
void Substitute(Node& node, const Node& parameters) {
    for (Node& item : node.Items()) Substitute(item, parameters);
    if (!node.IsText() || node.AsText().find('$') == std::string::npos) return;
    std::string text = node.AsText();
    // A text that is only "$speed" takes over the parameter's node, so a number or a map keeps its
    // kind. An unknown name here isn't an error: the text goes on to the search below.
    if (const Node* value = text.starts_with('$') ? parameters.Find(std::string_view(text).substr(1)) : nullptr) {
        node = *value;
        return;
    }
    for (size_t open = 0; (open = text.find("${", open)) != std::string::npos;) {
        // In "a${id}b" `open` is 1 and the brace is at 5, so the length is 5 and the name is the 2
        // characters from 3.
        const size_t length = text.find('}', open) - open + 1;
        const std::string name = text.substr(open + 2, length - 3);
        if (!parameters.Has(name)) node.FailUnknown("parameter", name, parameters.Keys());
        const std::string value = FromNode<std::string>(parameters[name]);
        text.replace(open, length, value);
        // Goes on behind the inserted value, so a "${" inside it isn't expanded again.
        open += value.size();
    }
    Node replaced(std::move(text));
    replaced.SetSource(node);
    node = std::move(replaced);
}

/// Maps merge, null removes and anything else replaces. So does a map that names its own `extends` or `type`.
void Merge(Node& base, Node changes) {
    // Fields of another type would make no sense under the new one, so a changed `type` discards
    // the base. The same `type` still merges.
    const bool replaces = changes.Has("extends") || (changes.Has("type") && changes["type"] != base["type"]);
    if (!base.IsMap() || !changes.IsMap() || replaces) {
        base = std::move(changes);
        return;
    }
    base.SetSource(changes);
    for (int i = 0; i < changes.Size(); ++i) {
        const std::string& key = changes.Keys()[i];
        Node& value = changes.Items()[i];
        if (Node* existing = base.Find(key); !existing) {
            base.Set(key, std::move(value));
        } else if (value.IsNull()) {
            base.Erase(key);
        } else {
            Merge(*existing, std::move(value));
        }
    }
}

Node Take(Node& map, std::string_view key) {
    Node* found = map.Find(key);
    Node taken = found ? std::move(*found) : Node();
    map.Erase(key);
    return taken;
}

Node ExpandObject(Node description, int depth);

Node ExpandWith(const Node& path, const Node& arguments, int depth) {
    if (!Content::Exists(path.AsText())) path.FailUnknown("file", path.AsText(), Content::List(""));
    if (depth > DeepestExtension) path.Fail("this file extends itself");
    // A copy, because the steps below take keys out and the node that `Read` gives is shared.
    Node description = Content::Read(path.AsText());
    description.Erase("abstract");
    Node parameters = Take(description, "params");
    Node passedOn;
    for (int i = 0; i < arguments.Size(); ++i) {
        const std::string& name = arguments.Keys().at(i);
        // An argument this file doesn't declare is meant for the file it extends. Without one
        // there is nobody left to take it.
        if (!parameters.Has(name) && !description.Has("extends")) {
            arguments.At(i).FailUnknown("parameter", name, parameters.Keys());
        }
        (parameters.Has(name) ? parameters : passedOn).Set(name, arguments.At(i));
    }
    // Comes before the passed-on arguments are added, so a file can hand its own parameters up in
    // `with`, while those arguments stay as the caller wrote them and win over its values.
    if (parameters.IsMap()) Substitute(description, parameters);
    if (passedOn.IsMap()) {
        Node with = Take(description, "with");
        for (int i = 0; i < passedOn.Size(); ++i) with.Set(passedOn.Keys()[i], passedOn.At(i));
        description.Set("with", std::move(with));
    }
    return ExpandObject(std::move(description), depth + 1);
}

Node ExpandObject(Node description, int depth) {
    if (description.Has("extends")) {
        const Node path = Take(description, "extends");
        const Node arguments = Take(description, "with");
        if (arguments.IsList()) arguments.Fail("expected a map");
        Node base = ExpandWith(path, arguments, depth);
        base.Erase("name");
        // Set ahead of the merge, which would otherwise see two different types and throw the
        // whole base away.
        if (description.Has("type")) base.Set("type", Take(description, "type"));
        Merge(base, std::move(description));
        description = std::move(base);
    }
    // With a `type` it is an asset, and its `children` are left as written.
    if (Node* children = description.Has("type") ? nullptr : description.Find("children")) {
        for (Node& child : children->Items()) child = ExpandObject(std::move(child), depth);
    }
    return description;
}

}  // namespace

Node Content::Expand(const Node& description) { return ExpandObject(description, 0); }

Node Content::ExpandFile(std::string_view path) { return ExpandWith(std::string(path), {}, 0); }

}  // namespace Brennik::Engine
