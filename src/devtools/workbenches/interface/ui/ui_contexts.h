#pragma once

#include "devtools/workbenches/workbench.h"

namespace Brennik::Tolvik {

class Armory;
class IPlayerProgress;
class SponklerLevelAsset;
class Unlockables;

/// The screen or flow that `WorkbenchUI` runs.
ENUMERATION(TestState, Starbar, TournamentFlow, IdleBonus, Misc, SkillshotFlow, Guns, PlayerName, Crowns, Trophies,
            Rank, Characters, SponklerProfile, Rewards, SettingsProfile = 14, ShopShortcut)

/// What `WorkbenchUI` lends to its context.
struct UIContextResources {
    Ref<IPlayerProgress> progress;
    Ref<Unlockables> unlockables;
    Ref<SponklerLevelAsset> level;
    Ref<Armory> armory;
};

/// One of the menu's screens, with keys that change what it shows. None for any other state.
std::unique_ptr<IWorkbenchContext> MakeSectionContext(TestState state, const UIContextResources& resources);
/// A run of the game's screens over made-up values. None for any other state.
std::unique_ptr<IWorkbenchContext> MakeFlowContext(TestState state, const UIContextResources& resources);

}  // namespace Brennik::Tolvik
