#pragma once

#include <memory>

#include "common/game_mode.h"
#include "common/game_result_data.h"
#include "common/weapon_name.h"
#include "engine/core/event.h"

namespace Brennik::Tolvik {

class IGameMode;
class IPlayerProgress;
class SponklerLevelAsset;
class WeaponCase;

/// The events between a game mode and the application state that hosts it. Both own it, since the host still needs it
/// once the mode's scenes are gone.
class GameModeCommunication {
public:
    explicit GameModeCommunication(Ref<IGameMode> context) : context(context) {}

    /// The host starts the mode with this, after `Setup`.
    void Begin() const { OnBegin(context); }
    /// A duel was won or a mission completed.
    void Progress() const { OnProgress(context); }
    /// Once a game. The host collects it before this returns.
    void Reward(GameResultData& reward) const { OnReward(reward); }
    /// The player wants to play again; `End` follows.
    void Retry() const { OnRetry(context); }
    /// The mode has torn itself down, and says nothing more.
    void End() const { OnEnd(context); }

    Event<Ref<IGameMode>> OnBegin, OnProgress, OnRetry, OnEnd;
    Event<GameResultData&> OnReward;

private:
    Ref<IGameMode> context;
};

/// A game that the application hosts: the tournament, the skill shots or the tutorial.
class IGameMode {
public:
    virtual ~IGameMode() = default;

    virtual std::shared_ptr<GameModeCommunication> Communication() const = 0;
    /// Only stores what it is given; play starts with `Begin`. The tutorial gets no level.
    virtual void Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset> level, Ref<WeaponCase> weaponCase,
                       WeaponSkin weaponSkin, GameMode mode) = 0;
};

}  // namespace Brennik::Tolvik
