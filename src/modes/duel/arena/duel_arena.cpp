/*
 * Takes two duellists through rounds in one arena. ResetMode waits for both, chooses the next
 * entry mode and has it place them; EnterMode and ExitMode then start and end the fight, the entry
 * mode acting before the characters change state. Which mode comes next depends on visit counts
 * kept in two maps outside the arena, so they outlast each copy of it until the reset hook clears
 * them.
 */
#include "modes/duel/arena/duel_arena.h"

#include <map>

#include "characters/character.h"
#include "characters/jelly/softbody_controller.h"
#include "common/application_environment.h"
#include "engine/scene/world.h"
#include "modes/duel/arena/arena_out_of_bounds.h"

namespace Brennik::Tolvik {

REGISTER(DuelArena)
REGISTER(ArenaGroupAsset)

namespace {

std::map<std::string, int> standardMode;
std::map<std::string, int> monkeyMode;

const PhaseHook reset{Phase::Reset, [] {
                          standardMode.clear();
                          monkeyMode.clear();
                      }};

bool IsStandard(Ref<IDuelArenaEntryMode> mode) { return mode->Type() == EntryModeType::Standard; }

}  // namespace

int DuelArenaEntryModePicker::GetArenaTimesPlayed(const DuelArena& arena, bool isMonkeyMode) {
    const auto [count, isFirst] = (isMonkeyMode ? monkeyMode : standardMode).try_emplace(arena.ArenaName());
    // A random start varies the first mode. With 3 modes and a start of 2, the visits return 2, 3
    // and 4, which NextEntryMode turns into modes 2, 0 and 1.
    if (isFirst) count->second = Random::Range(0, arena.EntryModesFound());
    return count->second++;
}

void DuelArena::OnCreate() {
    cameraSetup = GetInChildren<ICameraArenaSetup>();
    // With the stub, cameraSetup is set either way, and Cleanup relies on that.
    if (!cameraSetup) {
        cameraSetupStub = std::make_unique<CameraArenaSetupStub>();
        cameraSetup = cameraSetupStub.get();
    }
    arenaRestrictionBounds = GetInChildren<ArenaOutOfBounds>();
}

bool DuelArena::IsReady() const {
    return std::ranges::all_of(players,
                               [](Ref<Character> player) { return player && player->GetInfo().IsInitialized(); });
}

std::vector<Ref<Object>> DuelArena::PlayerTransforms() const {
    return {Player1()->GetSoftbodyController()->LookTransform(), Player2()->GetSoftbodyController()->LookTransform()};
}

EntryModeType DuelArena::EntryType() const { return EntryMode() ? EntryMode()->Type() : EntryModeType::Standard; }

// A copy named Boardwalk(Clone) gives Boardwalk; without the suffix, find returns npos and the
// whole name stays.
std::string DuelArena::ArenaName() const { return Name().substr(0, Name().find("(Clone)")); }

std::string DuelArena::Identifier() const { return ArenaName() + "-" + (EntryMode() ? EntryMode()->Identifier() : ""); }

const IEntryModeCameraSetting& DuelArena::EntryModeCameraSetting() const {
    return EntryMode() ? EntryMode()->CameraOffset() : EntryModeCameraSettingStub::Instance();
}

Bounds DuelArena::ArenaRestrictionBounds() const {
    return arenaRestrictionBounds ? arenaRestrictionBounds->GetBounds() : Bounds();
}

int DuelArena::GetTimesPlayedThisArena() {
    return DuelArenaEntryModePicker::GetArenaTimesPlayed(*this, isMonkeyModeEnabled);
}

std::vector<Ref<IDuelArenaEntryMode>> DuelArena::FindEntryModes() {
    std::vector<Ref<IDuelArenaEntryMode>> modes = GetAllInChildren<IDuelArenaEntryMode>();
    // A match wins over the type filter and the shuffle; a name that matches none changes nothing.
    const auto only = std::ranges::find(modes, onlyEntryMode, [](auto mode) { return mode->Identifier(); });
    if (only != modes.end()) return {*only};

    if (ApplicationEnvironment::Mode() == Tolvik::EnvironmentMode::Auto) {
        Random::Shuffle(modes);
        return modes;
    }
    // Falls back to standard entries if there are no others. NextEntryMode counts the visit after
    // this, so the count goes to the standard map too.
    if (std::ranges::all_of(modes, IsStandard)) isMonkeyModeEnabled = false;
    std::erase_if(modes, [&](auto mode) { return IsStandard(mode) == isMonkeyModeEnabled; });
    return modes;
}

Routine DuelArena::ResetMode() {
    while (!IsReady()) co_await EndOfFrame();
    // The soft bodies stay off while the entry mode moves the characters.
    co_await Player1()->DisableSoftbody();
    co_await Player2()->DisableSoftbody();
    co_await EndOfFrame();

    // Must come before NextEntryMode, which replaces the mode that needs tearing down.
    if (EntryMode()) co_await EntryMode()->Teardown();
    NextEntryMode();
    if (EntryMode()) {
        // Needed each round, since the entry mode drops its players on Exit and Teardown.
        EntryMode()->SetPlayers(players);
        co_await EntryMode()->Prepare();
    }

    for (const Ref<Character>& player : players) {
        player->ChangeState(Character::CharacterState::Prepare);
        player->SetBounds(ArenaRestrictionBounds());
    }
    co_await Player1()->EnableSoftbody();
    co_await Player2()->EnableSoftbody();
}

void DuelArena::EnterMode() {
    if (EntryMode()) EntryMode()->Enter();
    for (const Ref<Character>& player : players) {
        player->ChangeState(Character::CharacterState::Enter);
        player->StartOutOfBoundsRestrictor();
    }
}

void DuelArena::ExitMode() {
    if (EntryMode()) EntryMode()->Exit();
    for (const Ref<Character>& player : players) {
        player->StopOutOfBoundsRestrictor();
        player->ChangeState(Character::CharacterState::Exit);
    }
}

Routine DuelArena::Cleanup() {
    cameraSetup->Cleanup();
    co_return;
}

}  // namespace Brennik::Tolvik
