#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace Brennik::Server {

/// What the operator writes in the file given by `--config`.
struct Config {
    /// Far more than any config needs.
    static constexpr size_t MostBytes = 1 << 20;

    /// Throws a `ContentError` that names the line, or the file when it is not a regular file of at most `MostBytes`.
    static Config Load(const std::string& file);

    std::string environment = "release";
    Node tuning = Node::Map();
    std::string certificate;
    std::string privateKey;

    REFLECT_RECORD(environment, tuning, certificate, privateKey)
};

}  // namespace Brennik::Server
