/*
 * Builds just enough of the game around one interface screen to run it from a scene. Setup goes
 * from the saved progress to the loaded levels, then to matchmaking over a stub database, and
 * hands borrowed references to the context that matches `state`. From there the context supplies
 * the keys, and OnDestroy takes the shared matchmaking service out of its locator again.
 */
#include "devtools/workbenches/interface/ui/ui_contexts.h"
#include "framework/assets/custom_asset.h"
#include "menus/navigation/ui_facade.h"
#include "online/backend/database_service.h"
#include "online/matchmaking/matchmaking_preset.h"
#include "online/matchmaking/matchmaking_service.h"
#include "progression/campaign/level_asset.h"
#include "progression/campaign/unlockables.h"
#include "progression/player_progress_storage.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// Runs one screen or one flow of the interface without the application, over the saved progress and no server.
class WorkbenchUI final : public AbstractWorkbench {
public:
    Routine Setup() override {
        UIFacade::Rebuild({});
        progress = std::make_unique<PlayerProgressStorage>();
        progress->Validate();
        // Validating against levels that aren't loaded would strip their records.
        co_await unlockables->LoadSequence(progress.get());
        // The service gets raw pointers to the stub database and to the progress, so both must
        // outlive its use of them. OnDestroy tears it down while these members still exist.
        MatchmakingLocator::SetService(
            std::make_shared<MatchmakingService>(this, matchmakingPreset, &database, progress.get()));
        themeColorAsset->SetValue(level->GetColor());

        const UIContextResources resources{progress.get(), unlockables, level, armory};
        workbenchContext = MakeSectionContext(state, resources);
        // A factory returns null for a state that isn't its own, so the flows are asked only when
        // no section matched. If both decline, the workbench runs without a context and offers no
        // keys.
        if (!workbenchContext) workbenchContext = MakeFlowContext(state, resources);
        if (workbenchContext) co_await workbenchContext->Setup();
    }

    std::vector<WorkbenchAction> Actions() override {
        return workbenchContext ? workbenchContext->Actions() : std::vector<WorkbenchAction>();
    }

    void OnDestroy() override {
        if (const Ref<MatchmakingService> matchmaking = MatchmakingLocator::Service()) matchmaking->Teardown();
        MatchmakingLocator::Clear();
    }

private:
    Ref<CustomColorAsset> themeColorAsset;
    Ref<Unlockables> unlockables;
    Ref<SponklerLevelAsset> level;
    Ref<Armory> armory;
    Ref<MatchmakingPreset> matchmakingPreset;
    TestState state = TestState::Starbar;

    DatabaseServiceStub database;
    std::unique_ptr<PlayerProgressStorage> progress;
    // Declared after `progress` so that it is destroyed first, since its resources point to that
    // object.
    std::unique_ptr<IWorkbenchContext> workbenchContext;

    REFLECT(WorkbenchUI, AbstractWorkbench, themeColorAsset, unlockables, level, armory, matchmakingPreset, state)
};

REGISTER(WorkbenchUI)

}  // namespace Brennik::Tolvik
