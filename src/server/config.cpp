#include "server/config.h"

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace Brennik::Server {

Config Config::Load(const std::string& file) {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw ContentError(file + ": the file can't be read");
    const Node written = ParseYaml(*text, file);
    auto config = FromNode<Config>(written);
    if (config.certificate.empty() != config.privateKey.empty()) written.Fail("give both certificate and privateKey");
    if (!config.tuning.IsMap()) config.tuning.Fail("expected a map");
    for (Node& value : config.tuning.Items()) {
        if (value.IsMap()) value.Fail("expected a number, a text or a list");
        if (value.IsList()) value = Join(FromNode<std::vector<std::string>>(value), ",");
    }
    return config;
}

}  // namespace Brennik::Server
