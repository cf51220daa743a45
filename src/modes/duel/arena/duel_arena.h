#pragma once

#include "modes/duel/arena/entry/entry_mode.h"
#include "stage/camera/camera_arena_setup.h"

namespace Brennik::Tolvik {

class ArenaOutOfBounds;

/// The root of an arena's template: it brings two duellists into a round by one of the entry modes below it.
class DuelArena : public Arena<IDuelArenaEntryMode> {
public:
    void OnCreate() override;

    /// The player and the opponent. `ResetMode` waits for both.
    Ref<Character> Player1() const { return players[0]; }
    Ref<Character> Player2() const { return players[1]; }
    void SetPlayer1(Ref<Character> character) { players[0] = character; }
    void SetPlayer2(Ref<Character> character) { players[1] = character; }
    /// Both are there, with their soft bodies set up.
    bool IsReady() const;
    std::vector<Ref<Object>> PlayerTransforms() const;

    /// Set before `ResetMode`, it prefers the entry modes that aren't standard.
    void EnableFullMonkeyMode(bool value) { isMonkeyModeEnabled = value; }
    /// The chosen entry mode's type; `Standard` without one.
    EntryModeType EntryType() const;
    /// The name of its template, which all copies share.
    std::string ArenaName() const;
    /// The arena's name and the entry mode's, as in "Boardwalk-High Noon".
    std::string Identifier() const;

    Ref<ICameraArenaSetup> CameraSetup() const { return cameraSetup; }
    const IEntryModeCameraSetting& EntryModeCameraSetting() const;
    /// All zero when the duellists may stray where they like.
    Bounds ArenaRestrictionBounds() const;
    Ref<Object> PropContainer() const { return object->Find("Obstacles"); }

    Routine Cleanup() override;
    Routine ResetMode() override;
    void EnterMode() override;
    void ExitMode() override;

private:
    int GetTimesPlayedThisArena() override;
    std::vector<Ref<IDuelArenaEntryMode>> FindEntryModes() override;

    std::string onlyEntryMode;  // the name of the one to play whatever the rules say, for trying it out

    std::vector<Ref<Character>> players = std::vector<Ref<Character>>(2);
    Ref<ICameraArenaSetup> cameraSetup;
    std::unique_ptr<CameraArenaSetupStub> cameraSetupStub;
    Ref<ArenaOutOfBounds> arenaRestrictionBounds;
    bool isMonkeyModeEnabled = false;

    REFLECT(DuelArena, Arena, onlyEntryMode)
};

/// A designer's list of arena templates.
class ArenaGroupAsset : public Asset {
public:
    const std::vector<Template>& All() const { return arenaList; }

private:
    std::vector<Template> arenaList;

    REFLECT(ArenaGroupAsset, Asset, arenaList)
};

/// Counts the visits of each arena for as long as the game runs, so that each visit brings its next entry mode.
namespace DuelArenaEntryModePicker {

/// Counts this visit. The first is given a random number below the arena's count of entry modes.
int GetArenaTimesPlayed(const DuelArena& arena, bool isMonkeyMode);

}  // namespace DuelArenaEntryModePicker
}  // namespace Brennik::Tolvik
