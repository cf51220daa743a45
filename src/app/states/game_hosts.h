#pragma once

#include "app/application.h"
#include "framework/scenes/dependency.h"
#include "modes/game_mode.h"

namespace Brennik::Tolvik {

/// Loads a game mode's scenes, lets it play to its end and unloads them again.
class GameModeHost : public ApplicationStateMachine::EnumeratorState {
protected:
    /// What is to be played.
    struct Game {
        GameMode mode = GameMode::Tournament;
        std::shared_ptr<IDependency> scenes;
        Ref<SponklerLevelAsset> level;
        Ref<WeaponCase> weaponCase;
        WeaponSkin weaponSkin = WeaponSkin::Default;
        float settleTime = 0;  // seconds that it runs behind the loading screen, or none but a frame
    };

    /// Leaves the screen covered, also when the scenes turn out to hold no game mode.
    Routine Play(Game value);

    virtual void OnBegin() = 0;
    virtual void OnReward(GameResultData& result) = 0;
    virtual void OnEnd() {}
    virtual void OnMissing() {}

    IPlayerProgress& Progress() const { return *Blackboard().playerProgress; }

    Game game;
    bool wantsToRetry = false;

private:
    Routine Run(Ref<IGameMode> gameMode);
};

/// Hosts the game of the card that the player chose, and reports its start and end.
class CardHost : public GameModeHost {
protected:
    Routine PlayCard(std::shared_ptr<IDependency> scenes, float settleTime);
    void OnBegin() override;
    void ReportEnd(const GameResultData& result) const;

private:
    std::string CharacterName() const;
    std::string WeaponCaseName() const;

    std::string levelName;
};

/// Hosts a tournament, whose first stars end the onboarding.
class ApplicationTournamentState final : public CardHost {
public:
    Routine Enumerator() override;

private:
    void OnReward(GameResultData& result) override;
};

/// Hosts a skill-shot mission.
class ApplicationSkillshotState final : public CardHost {
public:
    Routine Enumerator() override;

private:
    void OnReward(GameResultData& result) override;
};

/// Hosts the tutorial.
class ApplicationTutorialState final : public GameModeHost {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;

private:
    void OnBegin() override;
    void OnReward(GameResultData& /*result*/) override { CompleteTutorial(); }
    void OnEnd() override;
    /// The menu stays shut until the tutorial is done, so a broken one must not count against the player.
    void OnMissing() override { CompleteTutorial(); }
    void CompleteTutorial();
};

}  // namespace Brennik::Tolvik
