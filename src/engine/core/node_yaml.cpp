#include <charconv>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

const std::string* Intern(std::string_view fileName) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    const std::scoped_lock lock(mutex);
    return &*names.emplace(fileName).first;
}

Node::Kind KindOfPlain(const std::string& text) {
    if (text == "true" || text == "false") return Node::Kind::Bool;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && *end == '\0' && std::isfinite(number) ? Node::Kind::Number : Node::Kind::Text;
}

/// Anchors and aliases copy what they name, so that a few lines could ask for billions of nodes; no text that people
/// write copies nearly this many.
constexpr size_t MostCopiedNodes = 100'000;
/// Lists and maps within each other; beyond it the parser would refuse the text without a word of why or where.
constexpr size_t MostNesting = 400;

/// Builds nodes straight from the parser's events, which is much faster than through the library's own tree.
class TreeBuilder : public YAML::EventHandler {
public:
    explicit TreeBuilder(const std::string* file) : file(file) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(Placed({}, mark), anchor); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const Anchored& named = anchored[anchor];
        Copying(named.count, Placed({}, mark));
        Add(named.node, YAML::NullAnchor, named.count);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        Add(Placed(Node(tag == "?" ? KindOfPlain(text) : Node::Kind::Text, text), mark), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(Placed(Node::List(), mark), anchor);
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(Placed(Node::Map(), mark), anchor);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    Node document;

private:
    struct Container {
        Node node;
        YAML::anchor_t anchor;
        std::optional<Node> key;
        /// Of the node itself and all within it.
        size_t count = 1;
    };
    struct Anchored {
        Node node;
        size_t count = 0;
    };

    Node Placed(Node node, const YAML::Mark& mark) const {
        node.SetSource(file, mark.line + 1);
        return node;
    }

    void Open(Node container, YAML::anchor_t anchor) {
        if (open.size() == MostNesting) {
            container.Fail(fmt::format("lists and maps nest deeper than {} levels here", MostNesting));
        }
        open.push_back({std::move(container), anchor});
    }

    void Close() {
        Container closed = std::move(open.back());
        open.pop_back();
        Add(std::move(closed.node), closed.anchor, closed.count);
    }

    /// Counts `count` nodes that are about to be copied, and fails at `place` once the copies pass the bound.
    void Copying(size_t count, const Node& place) {
        copied += count;
        if (copied > MostCopiedNodes) {
            place.Fail(fmt::format("anchors and aliases expand past {} nodes", MostCopiedNodes));
        }
    }

    void Add(Node node, YAML::anchor_t anchor, size_t count = 1) {
        if (anchor != YAML::NullAnchor) {
            Copying(count, node);
            anchored[anchor] = {node, count};
        }
        if (open.empty()) {
            document = std::move(node);
            return;
        }
        Container& container = open.back();
        container.count += count;
        if (container.node.IsList()) {
            container.node.Append(std::move(node));
        } else if (!container.key) {
            container.key = std::move(node);
        } else {
            const Node key = *std::exchange(container.key, {});
            if (container.node.Has(key.AsText())) key.Fail(fmt::format("'{}' is given twice", key.AsText()));
            node.SetSource(key);
            container.node.Set(key.AsText(), std::move(node));
        }
    }

    const std::string* file;
    std::vector<Container> open;
    std::map<YAML::anchor_t, Anchored> anchored;
    size_t copied = 0;
};

}  // namespace

Node ParseYaml(std::string_view text, std::string_view fileName) {
    std::istringstream stream{std::string(text)};
    TreeBuilder builder(Intern(fileName));
    try {
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
    return std::move(builder.document);
}

}  // namespace Brennik::Engine
