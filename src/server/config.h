#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace Brennik::Server {

/// What the operator writes in the file given by `--config`.
struct Config {
    /// Throws a `ContentError` that names the line.
    static Config Load(const std::string& file);

    std::string environment = "release";
    Node tuning = Node::Map();
    std::string certificate;
    std::string privateKey;

    REFLECT_RECORD(environment, tuning, certificate, privateKey)
};

}  // namespace Brennik::Server
