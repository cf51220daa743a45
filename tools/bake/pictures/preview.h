#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace Brennik::Bake {

struct PreviewOptions {
    std::vector<std::string> files;
    std::string output = "preview.png";
    std::string size;          // "WxH" of one view; empty fits the views to one sheet
    std::vector<float> yaws;   // one view for each
    std::vector<float> times;  // likewise
    std::optional<float> pitch;
};

/// Draws shapes, templates or scenes, each named by its file or its content path, onto one sheet.
/// Throws for what can't be found or drawn.
void WritePreview(const PreviewOptions& options);

}  // namespace Brennik::Bake
