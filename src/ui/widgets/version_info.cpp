#include "engine/canvas/label.h"
#include "engine/device/host.h"
#include "engine/scene/component.h"
#include "framework/values/build_info.h"

namespace Brennik::Tolvik {

/// Shows the build number and the commit on its label, in a development build that knows them.
class VersionInfo final : public Component {
public:
    void OnStart() override {
        if (!Host::IsDevelopment() || !BuildInfo::HasManifest()) return Owner()->SetActive(false);
        GetComponent<Label>()->SetText(
            fmt::format("{} ({})", BuildInfo::Data().buildNumber, BuildInfo::Data().scmCommitId));
    }
};

REGISTER(VersionInfo)

}  // namespace Brennik::Tolvik
