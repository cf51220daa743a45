/*
 * Turns JSON text into nodes and back. For reading, the parser sends events to a `TreeBuilder`,
 * which keeps the containers still open on a stack and puts each finished value into the innermost
 * one. Writing walks the finished nodes recursively; the indented form leaves scalars and empty
 * containers to the compact one.
 */
#include <nlohmann/json.hpp>

#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int DeepestNesting = 64;

/// Builds nodes from the parser's events, so that no nesting, however deep, is ever walked by recursion.
class TreeBuilder : public Json::json_sax_t {
public:
    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    // Stored as text because values above the int64 range have no constructor of their own;
    // `AsInt64` saturates them.
    bool number_unsigned(uint64_t value) override { return Add(Node(Node::Kind::Number, std::to_string(value))); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(Json::binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Node::Map()); }
    bool start_array(size_t) override { return Open(Node::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        // Keys inside skipped containers are ignored, so the one kept here still names the entry
        // whose value is being skipped.
        if (skippedDepth == 0) open.back().key = std::move(name);
        return true;
    }
    // Returning false makes `sax_parse` fail, and so `ParseJson` gives none.
    bool parse_error(size_t, const std::string&, const Json::exception&) override { return false; }

    Node document;

private:
    struct Container {
        Node node;
        std::string key;
    };

    bool Open(Node node) {
        // With 64 containers open, a further one is only counted. Everything in it is dropped
        // until its end.
        if (open.size() == DeepestNesting) {
            ++skippedDepth;
        } else {
            open.push_back({std::move(node)});
        }
        return true;
    }

    bool Close() {
        if (skippedDepth > 0) {
            --skippedDepth;
            // Inner skipped ends add nothing, as the count is still above zero. The outermost
            // brings it to zero, and one null takes the place of all that was skipped.
            return Add({});
        }
        Node closed = std::move(open.back().node);
        // The container must leave the stack before `Add`, which then puts it into its parent, or
        // makes it the document if it was the outermost.
        open.pop_back();
        return Add(std::move(closed));
    }

    bool Add(Node node) {
        if (skippedDepth > 0) return true;
        if (open.empty()) {
            document = std::move(node);
        } else if (open.back().node.IsList()) {
            open.back().node.Append(std::move(node));
        } else {
            // A repeated key replaces the earlier value in its place: {"a":1,"b":2,"a":3} gives a
            // = 3, then b = 2.
            open.back().node.Set(open.back().key, std::move(node));
        }
        return true;
    }

    std::vector<Container> open;
    size_t skippedDepth = 0;
};

// Bytes that aren't valid UTF-8 become the replacement character; by default `dump` would throw.
std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::optional<Node> ParseJson(std::string_view text) {
    TreeBuilder builder;
    if (!Json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.document);
}

std::string ToJsonText(const Node& node) {
    if (node.IsNull()) return "null";
    if (node.IsText()) return Quoted(node.AsText());
    // Booleans and numbers are written just as their text is stored.
    if (!node.IsList() && !node.IsMap()) return node.AsText();
    std::string text = node.IsMap() ? "{" : "[";
    for (int i = 0; i < node.Size(); ++i) {
        if (i > 0) text += ',';
        if (node.IsMap()) text += Quoted(node.Keys()[i]) + ':';
        text += ToJsonText(node.At(i));
    }
    return text + (node.IsMap() ? '}' : ']');
}

std::string ToIndentedJsonText(const Node& node, int indent) {
    // A lambda can't name itself, so it gets itself as an argument to recurse.
    const auto write = [indent](const auto& write, const Node& node, int depth) -> std::string {
        if ((!node.IsList() && !node.IsMap()) || node.Size() == 0) return ToJsonText(node);
        // Entries sit one level deeper than their brackets: with an indent of 4, those of the
        // outermost container get 4 spaces and its closing bracket none.
        const std::string inner = '\n' + std::string(size_t(indent * (depth + 1)), ' ');
        std::string text = node.IsMap() ? "{" : "[";
        for (int i = 0; i < node.Size(); ++i) {
            text += (i > 0 ? "," : "") + inner;
            if (node.IsMap()) text += Quoted(node.Keys()[i]) + ": ";
            text += write(write, node.At(i), depth + 1);
        }
        return text + '\n' + std::string(size_t(indent * depth), ' ') + (node.IsMap() ? '}' : ']');
    };
    return write(write, node, 0);
}

}  // namespace Brennik::Engine
