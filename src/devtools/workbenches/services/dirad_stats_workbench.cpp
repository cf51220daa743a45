/*
 * Sends each preset of the listed collections to the forms service when the key is pressed, and
 * logs once at the end. The whole run is one routine that waits for each post in turn.
 */
#include "devtools/workbenches/workbench.h"
#include "online/telemetry/form_records.h"

namespace Brennik::Tolvik {
namespace {

/// Posts the designers' bot profiles to the server's skill form, to be compared with real players'.
class WorkbenchDiradStats : public AbstractWorkbench {
public:
    std::vector<WorkbenchAction> Actions() override {
        return {{Key::P, [this] { Start(PostToGoogleForms()); }, "Post bot presets to forms"}};
    }

    Routine Setup() override { co_await NextFrame(); }

private:
    Routine PostToGoogleForms() {
        for (const Ref<PlayerStatsCollection>& collection : collections) {
            for (const PlayerStats& preset : collection->AllPresets()) {
                // Awaiting inside the loop sends the next preset only after this post has
                // finished, so the posts go out in list order and not all at once.
                co_await postToFormsService.Post(std::make_shared<PlayerRecordingTransferGoogleForm>(
                    preset, RankProgress::Empty(), preset.name, ""));
            }
        }
        co_await NextFrame();
        // With no collections or presets the loops do nothing, and this is logged after a single
        // frame.
        Log::Info("Finished");
    }

    std::vector<Ref<PlayerStatsCollection>> collections;
    StatsBroadcasterService postToFormsService{this};

    REFLECT(WorkbenchDiradStats, AbstractWorkbench, collections)
};

}  // namespace

REGISTER(WorkbenchDiradStats)

}  // namespace Brennik::Tolvik
