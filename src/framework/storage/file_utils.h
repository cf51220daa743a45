#pragma once

#include "engine/core/strings.h"

namespace Brennik::Tolvik::FileUtils {

inline std::string FixSlashesInPath(std::string path) { return Engine::ReplaceAll(std::move(path), "\\", "/"); }

/// The path from the last `pattern` in it on, or all of it when there is none.
inline std::string FileToAssetPath(std::string pattern, std::string source) {
    const std::string path = FixSlashesInPath(std::move(source));
    const size_t start = path.rfind(FixSlashesInPath(std::move(pattern)));
    return start == std::string::npos ? path : path.substr(start);
}

}  // namespace Brennik::Tolvik::FileUtils
