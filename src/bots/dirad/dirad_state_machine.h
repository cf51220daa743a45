#pragma once

#include "bots/dirad/body_part_selector.h"
#include "bots/skill/player_stats_collection.h"
#include "characters/character.h"
#include "framework/states/state_machine.h"
#include "platform/input/character_input.h"

namespace Brennik::Tolvik {

/// A bot's controls. It does nothing by itself: the bot's states raise its events.
class DiradInput final : public IInput {
public:
    void Initialize() override {}
    void Update() override {}
};

/// Notices the frame in which a fall begins, and counts the falls.
class FallFrameCheck {
public:
    bool EvaluateFallStateEntered(bool fallState);
    bool GetLastFallState() const { return cachedFallState; }
    int GetFallCount() const { return cachedFallCount; }
    void Reset() { *this = {}; }

private:
    bool cachedFallState = false;
    int cachedFallCount = 0;
};

/// What a bot's states share.
struct DiradBlackboard {
    /// Whether both duellists have been given, and still exist.
    bool HasDuellists() const { return Target.CenterOfMass && Self.CenterOfMass; }

    CharacterInfo Target;
    CharacterInfo Self;
    Tolvik::BodyPartSelector BodyPartSelector;
    PlayerStats Stats;        // may be replaced until the fight starts
    Ref<DiradLimits> Limits;  // only kept: the states read what was copied from it into the profile
    std::shared_ptr<IInput> Input;
    Tolvik::FallFrameCheck FallFrameCheck;
    float ChargeupTimeLimit = 0;  // seconds for which the next shot must be charged
};

/// The mind of a bot, on its character's object. It plays by a skill profile, through the same input as a player.
class DiradStateMachine : public States::AbstractStateMachine<DiradBlackboard> {
public:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Brennik::Tolvik
