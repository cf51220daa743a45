/*
 * Looks for the build manifest among the content and parses it on the first call of Data, which
 * then hands out the same record until the program ends.
 */
#include "framework/values/build_info.h"

#include "engine/scene/content.h"

namespace Brennik::Tolvik::BuildInfo {

namespace {
constexpr std::string_view ManifestFile = "build_manifest.json";
}

bool HasManifest() { return Content::Locate(ManifestFile).has_value(); }

const CloudBuildManifestData& Data() {
    static const CloudBuildManifestData data = [] {
        CloudBuildManifestData manifest;
        // A manifest that fails to parse is treated like a missing one.
        if (!HasManifest() || !FromJson(Content::ReadBytes(ManifestFile), manifest)) {
            manifest.buildNumber = "-1";
            manifest.cloudBuildTargetName = "local";
        }
        return manifest;
    }();
    return data;
}

}  // namespace Brennik::Tolvik::BuildInfo
