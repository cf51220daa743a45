#include "server/config.h"

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace Brennik::Server {

namespace {

/// The game's own table of the values that may be tuned, with the shape and range of each, as installed beside the
/// program.
Node TuningTable() {
    static const std::string file =
        (Files::ProgramFolder().parent_path() / "share/sponkler/online/tuning.yaml").string();
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw ContentError(file + ": the tuning table can't be read");
    return ParseYaml(*text, file);
}

/// What the game reads a value as, and a tuned value as the game would read it: a number or a text, or a list of one
/// of those, which the game receives as its entries joined with commas. Any other value fails at its line, so that the
/// server doesn't start with a value that the game would refuse or misread.
class Shape {
public:
    Shape(std::string_view key, const Node& entry) : key(key), entry(entry) {
        const std::string& shape = entry["shape"].AsText();
        isList = shape.ends_with('s');
        kind = isList ? shape.substr(0, shape.size() - 1) : shape;
        if (kind != "integer" && kind != "number" && kind != "text") entry.Fail("unknown shape " + shape);
    }

    Node Checked(const Node& value) const {
        if (!isList) return CheckedEntry(value);
        const int count = entry.Has("entries") ? entry["entries"].AsInt() : 0;
        if (!value.IsList() || value.Size() == 0 || (count > 0 && value.Size() != count)) {
            Mismatch(value, value.IsList() ? fmt::format(", not {}", value.Size()) : "");
        }
        std::vector<std::string> texts;
        for (const Node& each : value.Items()) {
            texts.push_back(CheckedEntry(each).AsText());
            // The game splits the joined texts at the commas, and drops the spaces.
            if (kind == "text" && (texts.back().empty() || texts.back().find_first_of(", ") != std::string::npos)) {
                each.Fail(fmt::format("an entry of {} is empty, or holds a comma or a space", key));
            }
        }
        Node joined(Join(texts, ","));
        joined.SetSource(value);
        return joined;
    }

private:
    Node CheckedEntry(const Node& value) const {
        if (kind == "text") {
            if (value.IsNull() || value.IsList() || value.IsMap()) Mismatch(value);
            return value;
        }
        if (!value.IsNumber() || (kind == "integer" && std::trunc(value.AsDouble()) != value.AsDouble())) {
            Mismatch(value);
        }
        if (entry.Has("range")) {
            const auto range = FromNode<std::array<double, 2>>(entry["range"]);
            if (const double number = value.AsDouble(); !(number >= range[0] && number <= range[1])) {
                value.Fail(fmt::format("{} must lie within {} to {}, not {}", key, range[0], range[1], value.AsText()));
            }
        }
        if (kind == "number") return value;
        // Written as the game reads a whole number, whatever form it had here.
        Node whole(int64_t(value.AsDouble()));
        whole.SetSource(value);
        return whole;
    }

    [[noreturn]] void Mismatch(const Node& value, std::string_view detail = {}) const {
        const std::string noun = kind == "integer" ? "whole number" : kind;
        const int count = entry.Has("entries") ? entry["entries"].AsInt() : 0;
        const std::string shape =
            isList ? fmt::format("a list of {}{}s", count > 0 ? fmt::format("{} ", count) : "", noun) : "a " + noun;
        value.Fail(fmt::format("{} takes {}{}", key, shape, detail));
    }

    std::string key;
    const Node& entry;
    bool isList = false;
    std::string kind;
};

/// A key that begins a range may not lie beyond the key that ends it, as tuned or else as the game has it.
void CheckOrder(const Node& tuning, const Node& table) {
    for (int i = 0; i < table.Size(); ++i) {
        const std::string& key = table.Keys()[i];
        const Node& entry = table.At(i);
        if (!entry.Has("at_most")) continue;
        const std::string& other = entry["at_most"].AsText();
        const Node* low = tuning.Find(key);
        const Node* high = tuning.Find(other);
        if (!low && !high) continue;
        const Node& lowest = low ? *low : entry["default"];
        const Node& highest = high ? *high : table[other]["default"];
        if (lowest.IsNumber() && highest.IsNumber() && lowest.AsDouble() > highest.AsDouble()) {
            (low ? *low : *high)
                .Fail(fmt::format("{} ({}) is above {} ({})", key, lowest.AsText(), other, highest.AsText()));
        }
    }
}

}  // namespace

Config Config::Load(const std::string& file) {
    const Node written = ParseYaml(Files::ReadBounded(file, MostBytes), file);
    auto config = FromNode<Config>(written);
    if (config.certificate.empty() != config.privateKey.empty()) written.Fail("give both certificate and privateKey");
    if (!config.tuning.IsMap()) config.tuning.Fail("expected a map");
    const Node table = TuningTable();
    for (int i = 0; i < config.tuning.Size(); ++i) {
        const std::string& key = config.tuning.Keys()[i];
        Node& value = config.tuning.Items()[i];
        const Node* entry = table.Find(key);
        if (!entry) value.FailUnknown("tuning key", key, table.Keys());
        value = Shape(key, *entry).Checked(value);
    }
    CheckOrder(config.tuning, table);
    return config;
}

}  // namespace Brennik::Server
