/*
 * Fills the debug menu with the game's own tabs: quality, shadows, overlays, gizmos and save
 * spots. The tabs are built at the start and again on each opening, so their controls begin with
 * the values in force at that time. The overlay tab is the exception: it is made once and the same
 * commands are added again each time. Callbacks act directly on the light, the overlays or the
 * settings.
 */
#include "devtools/menu/debug_central.h"
#include "devtools/menu/dynamic_commands.h"
#include "devtools/menu/save_spot_group.h"
#include "devtools/overlays/player_recording_debug.h"
#include "devtools/overlays/stats_overlay.h"
#include "devtools/overlays/ui_safe_area.h"
#include "engine/core/files.h"
#include "engine/device/input.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/render/environment.h"
#include "engine/scene/scene.h"
#include "modes/duel/debug/duel_overlays.h"
#include "platform/quality/quality_settings.h"
#include "progression/save_spots.h"

namespace Brennik::Tolvik {

namespace {

using namespace Debugging;
using namespace Quality;

// Builds a group of buttons in which each passes its own position to the shared callback.
std::shared_ptr<ICommand> Choice(std::string title, const std::vector<std::string>& labels, int selected,
                                 const std::function<void(int)>& choose) {
    Commands commands;
    for (const std::string& label : labels) {
        // The size is read before the push, so the first label is bound to 0, the second to 1, and
        // so on.
        commands.push_back(std::make_shared<DynamicCommand>(label, std::bind_front(choose, int(commands.size()))));
    }
    const auto group = std::make_shared<CommandSubGroup>(std::move(title));
    // The group starts at -1, so selecting here already runs the chosen callback. Building a
    // choice thus applies the current value once more, and callbacks must bear being called with
    // it.
    group->WithCommands(commands).WithSelectedIndex(selected);
    return group;
}

std::shared_ptr<ICommand> Toggle(std::string label, bool toggled, std::function<void(bool)> callback) {
    return std::make_shared<DynamicToggleCommand>(std::move(label), toggled, std::move(callback));
}

template <class T>
void EnableAll(bool enabled) {
    for (const Ref<T>& overlay : Scenes::FindAll<T>()) overlay->SetEnabled(enabled);
}

/// Sets a field of the light, unless that has gone with its arena.
template <class T>
auto Setter(Ref<Light> light, T Light::* field) {
    // Captures by value, as it outlives the function that made it. The generic parameter lets one
    // setter serve sliders, which pass a float, and choices, whose index is cast to the field's
    // enumeration.
    return [=](auto value) {
        if (light) (*light).*field = T(value);
    };
}

CommandGroup CreateShadowGroup(Ref<Light> light) {
    const auto slider = [&](std::string label, float min, float max, float Light::* field) {
        return std::make_shared<DynamicSliderCommand>(label, min, max, (*light).*field, Setter(light, field));
    };
    // A choice's index is cast to and from the enumeration, so the labels must stay in the order
    // of its values: picking "Soft" stores the value 2.
    return {"Shadow",
            {Choice("Type", {"None", "Hard", "Soft"}, int(light->shadows), Setter(light, &Light::shadows)),
             slider("Strength", 0, 1, &Light::shadowStrength),
             Choice("Quality", {"Inherit Quality Settings", "Low", "Medium", "High", "Very High"},
                    int(light->shadowResolution), Setter(light, &Light::shadowResolution)),
             slider("Bias", 0, 2, &Light::shadowBias), slider("Normal Bias", 0, 3, &Light::shadowNormalBias),
             slider("Near Plane", 0.1f, 10, &Light::shadowNearPlane)}};
}

void ShowStateMachines(bool on) {
    EnableAll<DiradStateMachineDebug>(on);
    EnableAll<DuelStateMachineDebug>(on);
}

void ShowPlayerRecording(bool on) {
    for (const auto& overlay : Scenes::FindAll<PlayerRecordingDebug>()) overlay->SetOverrideVisibility(on);
}

void ShowArenaName(bool on) {
    // Stored as well as applied, since the call below reaches only overlays that exist now.
    Preferences::Set(ArenaDebug::Preference, on ? "1" : "0");
    EnableAll<ArenaDebug>(on);
}

CommandGroup CreateMiscGroup() {
    CommandGroup group{"Misc",
                       {Toggle("State Machine Debug", false, ShowStateMachines),
                        Toggle("Player Recording Debug", false, ShowPlayerRecording),
                        Toggle("Show Arena Name", false, ShowArenaName)}};
    // It switches the overlay that was there when the tab was made, whatever the switch shows.
    if (const Ref<StatsOverlay> stats = Scenes::Find<StatsOverlay>()) {
        group.commands.push_back(Toggle("Stats Overlay", stats->IsEnabled(), [stats](bool) {
            if (stats) stats->SetEnabled(!stats->IsEnabled());
        }));
    }
    return group;
}

CommandGroup CreateGizmoGroup() {
    CommandGroup group{"Gizmos", {Toggle("Gizmos and object list (F10)", Gizmos::AreEnabled(), Gizmos::SetEnabled)}};
    if (const Ref<UISafeArea> areas = Scenes::Find<UISafeArea>()) {
        // The switch starts with the state of the one area found, but acts on all of them.
        group.commands.push_back(Toggle("Safe Area", areas->IsEnabled(), EnableAll<UISafeArea>));
    }
    return group;
}

/// The game's debug menu, which four fingers or the key D open.
class GameDebugCentral final : public DebugCentral {
    void Setup() override {
        AddGroup(CreateQualityGroup());
        // Without a light there is no such tab, and the later ones move up by one.
        if (const Ref<Light> light = Scenes::Find<Light>()) AddGroup(CreateShadowGroup(light));
        // The copy that is added shares its command objects through their pointers, so a switch
        // flipped in the menu is still flipped after a rebuild.
        if (!misc) misc = CreateMiscGroup();
        AddGroup(*misc);
        AddGroup(CreateGizmoGroup());
        if (saveSpots) AddGroup(CreateSaveSpotGroup(*saveSpots));
    }

    // Each arena brings its own light, and the player can change the quality in the settings.
    void OnOpened() override { Rebuild(); }
    void Cleanup() override {}
    bool ValidateInput() override {
        // The key doesn't count during typing, or entering that letter in a text field would
        // toggle the menu.
        return Input::Touches().size() > 3 || (Input::WentDown(Key::D) && !Input::IsTyping());
    }

    CommandGroup CreateQualityGroup() const {
        std::vector<std::string> names;
        for (const QualityLevel& level : QualityLevels::Get().All()) names.push_back(level.name);
        // May hold this pointer, because the menu that owns the command is this very component.
        const auto change = [this](int index) {
            QualitySettingsHelper::ChangeQualitySettings(index, extraQualitySettings);
        };
        // With three or more levels, the empty title leaves out the heading and its space.
        return {"Quality", {Choice("", names, QualityLevels::Get().Current(), change)}};
    }

    Ref<ExtraQualitySettings> extraQualitySettings;
    Ref<SaveSpotSelectorAsset> saveSpots;
    std::optional<CommandGroup> misc;  // made once, since its switches alone know their state

    REFLECT(GameDebugCentral, DebugCentral, extraQualitySettings, saveSpots)
};

}  // namespace

REGISTER(GameDebugCentral)

}  // namespace Brennik::Tolvik
