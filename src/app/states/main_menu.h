#pragma once

#include "app/application.h"
#include "menus/navigation/section_navigator.h"

namespace Brennik::Tolvik {

/// The player browses the menu, until a game is started or the level's time is up.
class ApplicationMainMenuState final : public ApplicationStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;

private:
    MenuSections CreateMenu() const;
    /// True when nothing was waiting, and the player is back at the card that was played last.
    bool OpenFirstSection();
    void OnSectionChanged(IMenuSection& section);
    bool ShowGetMoreStarsHint() const;
    void ValidateOffer(const IMenuSection& section);
    void OnTimeUp();
    void OnPlayGameMode(Section section, const std::string& identifier);

    IPlayerProgress& Progress() const { return *Blackboard().playerProgress; }
    OnboardingState Onboarding() const { return Progress().Onboarding()->State(); }

    bool isFirstTime = true;
    MenuSections menu;
    UIDeepLink lastSection{0, 1};        // the level tab's first card
    float navigationOfferTimestamp = 0;  // real time, before which the menu asks for no offer
};

/// Closes the level whose time is up, and celebrates the next.
class ApplicationLevelUpState final : public ApplicationStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;

private:
    void OnLevelChanged(int identifier);
};

}  // namespace Brennik::Tolvik
