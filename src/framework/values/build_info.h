#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace Brennik::Tolvik {

/// What a build service says about the build, in `build_manifest.json` among the content.
struct CloudBuildManifestData {
    std::string scmCommitId, scmBranch, buildNumber, buildStartTime, projectId, bundleId, engineVersion, xcodeVersion,
        cloudBuildTargetName;

    REFLECT_RECORD(scmCommitId, scmBranch, buildNumber, buildStartTime, projectId, bundleId, engineVersion,
                   xcodeVersion, cloudBuildTargetName)
};

namespace BuildInfo {
bool HasManifest();
/// Without a manifest: build "-1" for the target "local".
const CloudBuildManifestData& Data();
}  // namespace BuildInfo

}  // namespace Brennik::Tolvik
