#include "server/config.h"

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace Brennik::Server {

namespace {

/// The game's own table of what each tuned number may be, as installed beside the program.
Node TuningRanges() {
    static const std::string file =
        (Files::ProgramFolder().parent_path() / "share/sponkler/online/tuning.yaml").string();
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw ContentError(file + ": the ranges of the tuning can't be read");
    return ParseYaml(*text, file);
}

/// A number, or each of a list's, that the game would refuse fails here, so that the server doesn't start with it.
void CheckRange(std::string_view key, const Node& value, const Node& ranges) {
    const Node* entry = ranges.Find(key);
    if (!entry || !entry->Has("range")) return;
    const auto range = FromNode<std::array<double, 2>>((*entry)["range"]);
    for (const Node& number : value.IsList() ? value.Items() : std::vector{value}) {
        if (!number.IsNumber()) number.Fail(fmt::format("{} takes numbers", key));
        if (const double each = number.AsDouble(); !(each >= range[0] && each <= range[1])) {
            number.Fail(fmt::format("{} must lie within {} to {}, not {}", key, range[0], range[1], number.AsText()));
        }
    }
}

}  // namespace

Config Config::Load(const std::string& file) {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw ContentError(file + ": the file can't be read");
    const Node written = ParseYaml(*text, file);
    auto config = FromNode<Config>(written);
    if (config.certificate.empty() != config.privateKey.empty()) written.Fail("give both certificate and privateKey");
    if (!config.tuning.IsMap()) config.tuning.Fail("expected a map");
    const Node ranges = TuningRanges();
    for (int i = 0; i < config.tuning.Size(); ++i) {
        Node& value = config.tuning.Items()[i];
        if (value.IsMap()) value.Fail("expected a number, a text or a list");
        CheckRange(config.tuning.Keys()[i], value, ranges);
        if (value.IsList()) value = Join(FromNode<std::vector<std::string>>(value), ",");
    }
    return config;
}

}  // namespace Brennik::Server
