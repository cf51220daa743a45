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

/// Builds nodes straight from the parser's events, which is much faster than through the library's own tree.
class TreeBuilder : public YAML::EventHandler {
public:
    explicit TreeBuilder(const std::string* file) : file(file) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(Placed({}, mark), anchor); }
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { Add(anchored[anchor], YAML::NullAnchor); }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        Add(Placed(Node(tag == "?" ? KindOfPlain(text) : Node::Kind::Text, text), mark), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open.push_back({Placed(Node::List(), mark), anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open.push_back({Placed(Node::Map(), mark), anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    Node document;

private:
    struct Container {
        Node node;
        YAML::anchor_t anchor;
        std::optional<Node> key;
    };

    Node Placed(Node node, const YAML::Mark& mark) const {
        node.SetSource(file, mark.line + 1);
        return node;
    }

    void Close() {
        Container closed = std::move(open.back());
        open.pop_back();
        Add(std::move(closed.node), closed.anchor);
    }

    void Add(Node node, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) anchored[anchor] = node;
        if (open.empty()) {
            document = std::move(node);
        } else if (Container& container = open.back(); container.node.IsList()) {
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
    std::map<YAML::anchor_t, Node> anchored;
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
