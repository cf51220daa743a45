/*
 * Builds the buttons that restart the game from given progress or capture the present one. A
 * restart saves the running game, moves the data folder, writes the chosen progress there and
 * reboots, in that order. The captured text is shared by two buttons and lasts until the program
 * ends.
 */
#include "devtools/menu/save_spot_group.h"

#include <list>

#include "app/application.h"
#include "devtools/menu/dynamic_commands.h"
#include "engine/core/files.h"
#include "engine/device/host.h"
#include "engine/net/backend.h"
#include "framework/scenes/scene_helper.h"
#include "progression/save_spots.h"

namespace Brennik::Tolvik {
namespace {

std::string captured;  // outlives the menu, which each restart makes anew

void SaveRunningGame() {
    const auto application = Scenes::Find<ApplicationStateMachine>();
    // Each test guards the next: there may be no application, no blackboard or one not yet set up,
    // and then nothing is saved.
    if (application && application->HasBlackboard() && application->Blackboard().IsInitialized) {
        application->Blackboard().playerProgress->Save();
    }
}

void Capture() {
    // Comes first, so that the state loaded next includes the latest progress.
    SaveRunningGame();
    SaveSpotStateAsset spot;
    spot.LoadState();
    captured = spot.Data();
    Log::Info("Captured the progress: {}", captured);
}

void PlayFrom(const std::string& data) {
    if (data.empty()) return Log::Warning("This save spot is empty");
    // Must precede the change of folder, or the old game's progress would land in the new one.
    SaveRunningGame();

    // A new folder each time, because the game that is ending may still write to its own.
    static std::list<TemporaryFolder> folders;
    // The static list keeps each folder object alive past this call, and adding one doesn't move
    // the others.
    Files::SetDataFolder(folders.emplace_back().GetPath());
    Backend::Configure({}, !Device::IsReachable());  // made-up progress is nothing for the player server
    SaveSpotStateAsset spot;
    spot.SetData(data);
    spot.SaveState();

    // A game that was paused or slowed would otherwise restart that way.
    Time::SetScale(1);
    Helpers::SceneHelper::Reboot();
}

}  // namespace

Debugging::CommandGroup CreateSaveSpotGroup(const SaveSpotSelectorAsset& selector) {
    Debugging::CommandGroup group{"Saves"};
    const auto add = [&](std::string label, std::function<void()> run) {
        group.commands.push_back(std::make_shared<DynamicCommand>(std::move(label), std::move(run)));
    };
    for (const SaveSpotItem& spot : selector.Spots())
        add("Restart from: " + spot.Name, std::bind_front(PlayFrom, spot.Data));
    add("Load State (capture this progress)", Capture);
    // Reads the text when pressed. Binding it like the spots above would copy what it held when
    // the tab was made.
    add("Restart from: what was captured", [] { PlayFrom(captured); });
    return group;
}

}  // namespace Brennik::Tolvik
