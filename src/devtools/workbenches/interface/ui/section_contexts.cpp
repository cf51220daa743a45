/*
 * A shared template builds one menu presenter, puts it in the content area and supplies ready-made
 * keys for showing it again, changing progress and pressing its buttons. Each derived context
 * supplies the presenter, and some prepare progress first so that the screen has something to
 * show. Apart from the star bar, which has a stub of its own, they work on the progress in the
 * resources they are given. What one of them changes there is therefore still in place for the
 * next. The factory at the end matches test states to contexts.
 */
#include "devtools/workbenches/interface/ui/ui_contexts.h"
#include "menus/achievements/awards.h"
#include "menus/achievements/rank.h"
#include "menus/armory/guns.h"
#include "menus/characters/character_grid.h"
#include "menus/characters/character_profile.h"
#include "menus/characters/idle_bonus.h"
#include "menus/level/starbar/starbar.h"
#include "menus/navigation/content_area.h"
#include "menus/settings/privacy.h"
#include "menus/settings/profile.h"
#include "progression/campaign/level_asset.h"
#include "progression/campaign/unlockables.h"
#include "progression/player_progress_stub.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

namespace {

/// Shows one presenter's screen alone in the menu's content area.
template <class TPresenter>
class SectionContext : public IWorkbenchContext, public Tracked {
public:
    explicit SectionContext(const UIContextResources& resources) : resources(resources) {}

    Routine Setup() override {
        // Done here and not in the constructor, where the virtual call could not reach the derived
        // class. The presenter has to exist before Show passes it on.
        presenter = CreatePresenter();
        content.Transition(UITransitionState::Visible);
        Show();
        co_return;
    }

    std::vector<WorkbenchAction> Actions() override { return {RefreshAction()}; }

protected:
    // Called once by Setup, and so also the place where derived classes prepare the progress that
    // their presenter is about to read.
    virtual std::shared_ptr<TPresenter> CreatePresenter() = 0;

    void Show() {
        // Hints left over from the previous showing go before the section is set again.
        DialogueLocator::Service()->ClearHints();
        content.SetContext(presenter);
    }

    // A reference into the shared progress, so writing through it changes the data that the
    // presenters were given.
    CollectablesProgressData& Collectables() const { return *resources.progress->Collectables(); }

    // Sets the same presenter in the content area again, where ChangeAction only asks it to
    // refresh.
    WorkbenchAction RefreshAction() {
        return {Key::Space, [this] { Show(); }, "Refresh presenter"};
    }

    /// A key that changes the progress, and has the screen show it.
    WorkbenchAction ChangeAction(Key key, std::function<void()> change, std::string description) {
        // The change runs before the refresh, or the screen would show the old values. The command
        // holds its own copy of the change and looks up the presenter at the time of the press.
        const auto command = [this, change] {
            change();
            presenter->Refresh();
        };
        return {key, command, std::move(description)};
    }

    /// A key that does what one of the screen's buttons does.
    WorkbenchAction ButtonAction(Key key, MenuSectionActions button, std::string description) {
        // Sends the button's action to the presenter directly, so the press takes the same way
        // through its code without a click.
        return {key, [this, button] { presenter->OnBroadcast(button); }, std::move(description)};
    }

    WorkbenchAction UnlockSponklerAction() {
        // Holds the progress itself and not this context. The handler is built at each press, so
        // the random choice is made from what is unlocked at that moment.
        const auto unlock = [progress = resources.progress] {
            SponklerCharacterProgressHandler roster(progress->Collectables(), progress->Profile());
            roster.Unlock(roster.GetRandomUnlockable());
        };
        return ChangeAction(Key::Up, unlock, "Unlock Random Sponkler");
    }

    UIContextResources resources;
    // Empty until Setup has run, and the keys use it without a check, so they belong after Setup.
    std::shared_ptr<TPresenter> presenter;

private:
    MainContentController content;
};

/// The star bar, over made-up progress.
class WorkbenchUIContextStarbar final : public SectionContext<MenuSectionStarbarPresenter> {
public:
    using SectionContext::SectionContext;

    // New stars are collected as the bar opens, so that is what refreshing it means.
    std::vector<WorkbenchAction> Actions() override {
        // These keys do without ChangeAction: collecting leaves the screen as it is, and Space
        // then shows the new stars.
        return {
            {Key::Space, [this] { Show(); }, "Refresh"},
            {Key::Right, [this] { Collect(1); }, "Unlock 1 star"},
            {Key::Up, [this] { Collect(10); }, "Unlock 10 stars"},
        };
    }

private:
    std::shared_ptr<MenuSectionStarbarPresenter> CreatePresenter() override {
        auto starbar = std::make_shared<MenuSectionStarbarPresenter>();
        // The bar reads this context's own stub, so stars collected here do not reach the progress
        // shared by the other screens.
        starbar->SetResources(resources.level, &progress, resources.unlockables->Levels());
        // When the bar asks to be rebuilt, it is shown again in the same way as by the Space key.
        starbar->OnRebuild.Add(this, [this] { Show(); });
        return starbar;
    }

    void Collect(int stars) {
        GameModeProgressData& mode = *progress.CurrentLevel()->GameModes().Selected();
        // Capped at the stars still open: with 48 of 50 collected, a request for 10 adds 2, and
        // with all 50 it adds none.
        mode.CollectStars(std::min(stars, resources.level->TotalStars() - mode.StarsCollected()));
    }

    PlayerProgressStub progress{0, 5, 50};
};

/// The calendar of daily bonuses.
class WorkbenchUIContextIdleBonus final : public SectionContext<MenuSectionIdleBonusPresenter> {
public:
    using SectionContext::SectionContext;

    std::vector<WorkbenchAction> Actions() override {
        // Three ways to act: the next day is a direct call on the presenter, the claim goes
        // through its button, and the reset changes the progress and then refreshes.
        return {
            RefreshAction(),
            {Key::Up, [this] { presenter->TimeTravel(); }, "Next Day"},
            ButtonAction(Key::Right, MenuSectionActions::Claim, "Claim Reward"),
            ChangeAction(
                Key::Left, [this] { resources.progress->Idle()->ResetProgress(true); }, "Reset"),
        };
    }

private:
    std::shared_ptr<MenuSectionIdleBonusPresenter> CreatePresenter() override {
        return std::make_shared<MenuSectionIdleBonusPresenter>(resources.progress);
    }
};

/// The screens that need no keys of their own, in a ring. So far that is the privacy settings.
class WorkbenchUIContextMisc final : public SectionContext<IMenuSection> {
public:
    using SectionContext::SectionContext;

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Left, [this] { ChangeSection(-1); }, "Prev Section"},
            {Key::Right, [this] { ChangeSection(1); }, "Next Section"},
        };
    }

private:
    std::shared_ptr<IMenuSection> CreatePresenter() override {
        // The ring is filled when Setup asks for the presenter. The first section is returned to
        // match the index, which starts at 0.
        sections = {std::make_shared<MenuSectionSettingsPrivacyPresenter>(resources.progress)};
        return sections.front();
    }

    void ChangeSection(int change) {
        // Made signed, so that a step of -1 is plain arithmetic and does not wrap as an unsigned
        // size would.
        const int count = int(sections.size());
        // The count is added because the remainder of a negative number is negative in C++. In a
        // ring of three, -1 from 0 gives 2 and +1 from 2 gives 0; with a single section the index
        // stays 0.
        sectionIndex = (sectionIndex + change + count) % count;
        // Replaces the presenter that Show passes on, so the order of these two lines matters.
        presenter = sections[sectionIndex];
        Show();
    }

    MenuSections sections;
    int sectionIndex = 0;
};

/// The weapons in each of their skins.
class WorkbenchUIContextGuns final : public SectionContext<MenuSectionGunsPresenter> {
public:
    using SectionContext::SectionContext;

    std::vector<WorkbenchAction> Actions() override {
        // Space refreshes the presenter in place here, without setting it in the content area
        // again as RefreshAction does.
        return {
            {Key::Space, [this] { presenter->Refresh(); }, "Refresh"},
            ButtonAction(Key::Right, MenuSectionActions::NextGunSkin, "Next skin"),
            ButtonAction(Key::Left, MenuSectionActions::PreviousGunSkin, "Previous skin"),
        };
    }

private:
    std::shared_ptr<MenuSectionGunsPresenter> CreatePresenter() override {
        return std::make_shared<MenuSectionGunsPresenter>(resources.progress, resources.unlockables, resources.armory);
    }
};

/// A shelf of awards, with keys that count them up and back to none.
template <class TPresenter>
class AwardsContext final : public SectionContext<TPresenter> {
public:
    AwardsContext(const UIContextResources& resources, CollectableTypes type, int amount, std::string noun)
        : SectionContext<TPresenter>(resources), type(type), noun(std::move(noun)) {
        // Sets the starting count as the context is constructed, before Setup creates the
        // presenter. It replaces whatever count the shared progress held. The base depends on the
        // template parameter, so its members are found only through this.
        this->Collectables().Set(type, amount);
    }

    std::vector<WorkbenchAction> Actions() override {
        // Up adds one to the count, while Down sets it to 0 and not back to the amount it started
        // with.
        return {
            this->RefreshAction(),
            this->ChangeAction(
                Key::Up, [this] { this->Collectables().Collect(type, 1); }, "Unlock " + noun),
            this->ChangeAction(
                Key::Down, [this] { this->Collectables().Set(type, 0); }, "Reset Progress"),
        };
    }

private:
    std::shared_ptr<TPresenter> CreatePresenter() override {
        return std::make_shared<TPresenter>(this->resources.progress);
    }

    CollectableTypes type;
    std::string noun;
};

using WorkbenchUIContextCrowns = AwardsContext<MenuSectionAchievementCrownPresenter>;
using WorkbenchUIContextTrophies = AwardsContext<MenuSectionAchievementTrophyPresenter>;

/// The ladder of ranks.
class WorkbenchUIContextRank final : public SectionContext<MenuSectionAchievementRankPresenter> {
public:
    using SectionContext::SectionContext;

private:
    std::shared_ptr<MenuSectionAchievementRankPresenter> CreatePresenter() override {
        // Gives the ladder exactly one trophy before its presenter is made, replacing any count
        // that the trophy screen left behind. There are no keys to change it, only the inherited
        // refresh.
        Collectables().Set(CollectableTypes::Trophies, 1);
        return std::make_shared<MenuSectionAchievementRankPresenter>(resources.progress);
    }
};

/// The grid of all characters.
class WorkbenchUIContextCharacters final : public SectionContext<MenuSectionSponklerCharactersPresenter> {
public:
    using SectionContext::SectionContext;

    std::vector<WorkbenchAction> Actions() override {
        // The reset assigns empty data through the reference, so it clears all the collectables,
        // crowns and trophies included, and not the characters alone.
        return {RefreshAction(), UnlockSponklerAction(),
                ChangeAction(Key::Down, [this] { Collectables() = {}; }, "Reset Progress")};
    }

private:
    std::shared_ptr<MenuSectionSponklerCharactersPresenter> CreatePresenter() override {
        // Unlocked before the presenter is made, so that the grid opens with at least one
        // character.
        Collectables().UnlockSponkler(Sponkler::Default);
        return std::make_shared<MenuSectionSponklerCharactersPresenter>(resources.progress);
    }
};

/// The selected character's page.
class WorkbenchUIContextSponklerProfile final : public SectionContext<MenuSectionSponklerProfilePresenter> {
public:
    using SectionContext::SectionContext;

    // Has no reset, so characters unlocked here stay unlocked in the shared progress.
    std::vector<WorkbenchAction> Actions() override { return {RefreshAction(), UnlockSponklerAction()}; }

private:
    std::shared_ptr<MenuSectionSponklerProfilePresenter> CreatePresenter() override {
        // The page needs an unlocked character to show, so the default one is granted before the
        // presenter is made.
        Collectables().UnlockSponkler(Sponkler::Default);
        return std::make_shared<MenuSectionSponklerProfilePresenter>(resources.progress);
    }
};

/// The player's card.
class WorkbenchUIContextSettingsProfile final : public SectionContext<MenuSectionSettingsProfilePresenter> {
public:
    using SectionContext::SectionContext;

private:
    std::shared_ptr<MenuSectionSettingsProfilePresenter> CreatePresenter() override {
        // Comes first here too, so the card is made over progress that holds the default
        // character.
        Collectables().UnlockSponkler(Sponkler::Default);
        return std::make_shared<MenuSectionSettingsProfilePresenter>(resources.progress, resources.unlockables);
    }
};

}  // namespace

// The caller owns the context, and gets null for a state that has no section here. Each context
// copies the resources, so the argument need not outlive the call. Making the crown or trophy
// context already sets its count in the progress; the others leave it alone until Setup.
std::unique_ptr<IWorkbenchContext> MakeSectionContext(TestState state, const UIContextResources& resources) {
    switch (state) {
        case TestState::Starbar: return std::make_unique<WorkbenchUIContextStarbar>(resources);
        case TestState::IdleBonus: return std::make_unique<WorkbenchUIContextIdleBonus>(resources);
        case TestState::Misc: return std::make_unique<WorkbenchUIContextMisc>(resources);
        case TestState::Guns: return std::make_unique<WorkbenchUIContextGuns>(resources);
        case TestState::Crowns:
            return std::make_unique<WorkbenchUIContextCrowns>(resources, CollectableTypes::Crowns, 4, "Crown");
        case TestState::Trophies:
            return std::make_unique<WorkbenchUIContextTrophies>(resources, CollectableTypes::Trophies, 1, "Trophy");
        case TestState::Rank: return std::make_unique<WorkbenchUIContextRank>(resources);
        case TestState::Characters: return std::make_unique<WorkbenchUIContextCharacters>(resources);
        case TestState::SponklerProfile: return std::make_unique<WorkbenchUIContextSponklerProfile>(resources);
        case TestState::SettingsProfile: return std::make_unique<WorkbenchUIContextSettingsProfile>(resources);
        default: return nullptr;
    }
}

}  // namespace Brennik::Tolvik
