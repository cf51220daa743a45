/*
 * Runs the menu between games, and the level-up sequence that closes one level and opens the next.
 * On entry the menu state hooks its handlers to the sections, then its routine picks what to open
 * first and uncovers the screen. From there the handlers take over: they raise hints and offers,
 * or change the state when a card is played or the time runs out. The level-up state hands back
 * through the blackboard's queued section, which the menu consumes on its next entry.
 */
#include "app/states/main_menu.h"

#include "app/states/pre_game.h"
#include "engine/canvas/box.h"
#include "menus/level/level_tab.h"
#include "menus/navigation/section_buttons.h"
#include "menus/navigation/ui_facade.h"
#include "platform/audio/game_music_player.h"
#include "progression/shop/shop_service.h"
#include "ui/dialogue/dialogue_events.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

namespace {

constexpr float SecondsBetweenOffers = 15;
// Sections missing here, such as Starbar and LevelUp, neither prompt an offer nor restart the wait
// between offers.
constexpr std::array SectionsWithOffers{
    Section::Tournament,           Section::Skillshot,          Section::SuperSkillshot,    Section::FunSkillshot,
    Section::SponklerProfile,      Section::SponklerCharacters, Section::SponklerIdleBonus, Section::Guns,
    Section::AchievementsTrophies, Section::SettingsProfile,
};

// Does nothing when the submenu has no such button. Otherwise the hint is offset from the card by
// half its height, so a card 200 high gives a y offset of 100.
void QueueGetMoreStarsHint() {
    const Ref<UIButtonWidget> firstCard = UIFacade::GetSubmenuButtonsByIndex(1);
    if (!firstCard) return;
    DialogueLocator::Service()->QueueHint(AbstractHint::Type::DownOverRight, AbstractHint::TargetSpace::Canvas,
                                          firstCard->Owner(), {0, Box::Of(*firstCard->Owner()).Height() / 2, 0},
                                          GameLocalization::GetTranslation("Onboarding/Starbar/GetMoreStars"));
}

}  // namespace

void ApplicationMainMenuState::Enter() {
    // Built on the first entry and reused afterwards, which is why a level-up has to rebuild the
    // level section itself.
    if (menu.empty()) menu = CreateMenu();
    Blackboard().unlockables->Refresh(*Progress().CurrentLevel());
    UIFacade::SetProgress(&Progress());
    // Hooked before the routine navigates, so that the section opened first can bring its hint and
    // offer too.
    UIFacade::OnSectionChanged.Add(this, &ApplicationMainMenuState::OnSectionChanged);
    UIFacade::Rebuild(menu);
    UIFacade::SetMode(UIMode::Full);
    UIFacade::GetSection<MenuSectionStarbarPresenter>()->OnTimeUp.Add(this, &ApplicationMainMenuState::OnTimeUp);
    UIFacade::GetSection<MenuSectionLevel>()->OnPlayGameMode.Add(this, &ApplicationMainMenuState::OnPlayGameMode);
}

Routine ApplicationMainMenuState::Enumerator() {
    const bool isAtLastCard = OpenFirstSection();
    Blackboard().loadingPresenter->SetMode(LoadingMode::Background);
    GameMusicPlayer::Instance()->OnEnterMainMenu();
    // The exchange stands first, so the first visit uses up the chance whatever the other
    // conditions say. A start that opens the starbar gets no sequence later in the session. With 4
    // sessions the offers can run, with 5 they can't.
    if (std::exchange(isFirstTime, false) && isAtLastCard && Progress().Sessions() % 2 == 0) {
        co_await ShopLocator::Service()->PromptOfferSequence(OfferEntrance::AppStart);
    }
}

void ApplicationMainMenuState::Exit() {
    // The state can be entered again, and without these removals each handler would then be hooked
    // twice.
    UIFacade::OnSectionChanged.RemoveAll(this);
    UIFacade::GetSection<MenuSectionStarbarPresenter>()->OnTimeUp.RemoveAll(this);
    UIFacade::GetSection<MenuSectionLevel>()->OnPlayGameMode.RemoveAll(this);
    // Takes back the hint that OnSectionChanged raises on the tournament section, under the same
    // onboarding condition.
    if (Onboarding() == OnboardingState::TutorialCompleted) {
        DialogueEvents::TriggerHint(DialogueEvents::Key::TournamentPlayButton, false);
    }
    GameMusicPlayer::Instance()->OnExitMainMenu();
}

MenuSections ApplicationMainMenuState::CreateMenu() const {
    const ApplicationBlackboard& board = Blackboard();
    const Ref<IPlayerProgress> progress = &Progress();
    // The level section must stay first, because lastSection starts as {0, 1} and relies on index
    // 0 being that tab.
    const MenuSections tabs{
        std::make_shared<MenuSectionLevel>(progress, board.unlockables),
        std::make_shared<MenuSectionSponkler>(progress, board.unlockables),
        std::make_shared<MenuSectionArmory>(progress, board.unlockables, board.armory),
        std::make_shared<MenuSectionAchievements>(progress, board.unlockables),
        std::make_shared<MenuSectionShop>(progress, board.unlockables),
        std::make_shared<MenuSectionSettings>(progress, board.unlockables, board.quality),
    };
    // A tab is built before its Sections() are read, so screens that it creates while building are
    // built as well.
    for (const auto& tab : tabs) {
        tab->Build();
        for (const auto& screen : tab->Sections()) screen->Build();
    }
    return tabs;
}

// The order of the branches is the priority: onboarding, a queued section, waiting unlocks, a
// finished level, and last the card played before.
bool ApplicationMainMenuState::OpenFirstSection() {
    // Start-up sends a clean profile to the tutorial, so there is no section to choose for it
    // here.
    if (Onboarding() == OnboardingState::Clean) return false;
    const LevelProgressData& level = *Progress().CurrentLevel();
    if (Onboarding() == OnboardingState::TutorialCompleted) {
        UIFacade::Navigate(Section::Starbar);
    } else if (Blackboard().queuedSection != Section::None) {
        // The exchange clears the queue, so a queued section is opened once and the next visit
        // goes on to the later branches.
        UIFacade::Navigate(std::exchange(Blackboard().queuedSection, Section::None));
    } else if (level.HaveQueuedUnlocks()) {
        UIFacade::Navigate(Section::Starbar);
    } else if (level.IsTimeUp() && Progress().RemainingLevels() > 0) {
        // With no levels remaining this branch is skipped, and a player whose last level has run
        // out still gets the menu.
        ChangeState<ApplicationLevelUpState>();
    } else {
        UIFacade::Navigate(lastSection.MainMenu, lastSection.SubMenu);
        return true;
    }
    return false;
}

void ApplicationMainMenuState::OnSectionChanged(IMenuSection& section) {
    if (section.Identifier() == Section::Tournament && Onboarding() == OnboardingState::TutorialCompleted) {
        DialogueEvents::TriggerHint(DialogueEvents::Key::TournamentPlayButton, true);
    }
    if (section.Identifier() == Section::Starbar && ShowGetMoreStarsHint()) QueueGetMoreStarsHint();
    ValidateOffer(section);
}

bool ApplicationMainMenuState::ShowGetMoreStarsHint() const {
    // Past the first level the hint is never shown. On it, a player fresh from the tutorial gets
    // it regardless of stars.
    const LevelProgressData& record = *Progress().CurrentLevel();
    if (record.Identifier() > 1) return false;
    if (Onboarding() == OnboardingState::TutorialCompleted) return true;

    const Ref<SponklerLevelAsset> level = Blackboard().CurrentLevelAsset();
    // A missing asset or unlockable passes down as null and ends in false. With unlockables at 3
    // and 8 stars the second search starts at 4 and finds 8, so the hint shows from 3 to 7 stars.
    const auto* first = level ? level->GetNextUnlockableInRange(1, level->TotalStars()) : nullptr;
    const auto* second = first ? level->GetNextUnlockableInRange(first->stars + 1, level->TotalStars()) : nullptr;
    return second && record.StarsCollected() >= first->stars && record.StarsCollected() < second->stars;
}

void ApplicationMainMenuState::ValidateOffer(const IMenuSection& section) {
    // The timestamp starts at 0, so the first listed section may prompt at once. After a prompt at
    // 100 seconds the next can come from 115.
    if (Time::RealNow() < navigationOfferTimestamp) return;
    if (std::ranges::count(SectionsWithOffers, section.Identifier()) == 0) return;
    navigationOfferTimestamp = Time::RealNow() + SecondsBetweenOffers;
    ShopLocator::Service()->PromptOffer(OfferEntrance::Menu);
}

void ApplicationMainMenuState::OnTimeUp() {
    // Covers a time that runs out while the menu is open; OpenFirstSection covers one that ran out
    // before.
    if (Progress().RemainingLevels() > 0) ChangeState<ApplicationLevelUpState>();
}

void ApplicationMainMenuState::OnPlayGameMode(Section section, const std::string& identifier) {
    // Remembered for OpenFirstSection, which returns here after the game. When no section is
    // current the former value stays.
    lastSection = UIFacade::CurrentSection().value_or(lastSection);
    // Selected before the state changes, since the pre-game states work from the chosen mode.
    Progress().CurrentLevel()->SelectGameMode(identifier);
    switch (section) {
        case Section::Tournament: ChangeState<ApplicationPreTournamentState>(); break;
        case Section::Skillshot:
        case Section::SuperSkillshot:
        case Section::FunSkillshot: ChangeState<ApplicationPreSkillshotState>(); break;
        // Throwing also skips the Save below, so the selection isn't written for such a section.
        default: throw std::logic_error(fmt::format("{} is not implemented", NameOf(section)));
    }
    Progress().Save();
}

void ApplicationLevelUpState::Enter() { UIFacade::Navigate(Section::LevelUp, UIMode::Single); }

Routine ApplicationLevelUpState::Enumerator() {
    ApplicationBlackboard& board = Blackboard();
    // Completed before the next playable level is asked for, so that the answer already reflects
    // it.
    board.playerProgress->CurrentLevel()->Complete();
    // Queued even when no level follows, so the menu opens on the starbar either way unless
    // onboarding takes precedence.
    board.queuedSection = Section::Starbar;
    if (const auto next = board.playerProgress->GetNextPlayableLevel()) {
        // Awaited first, because the sequence switches to the next level midway through its
        // callback.
        co_await board.unlockables->PreloadLevels(next->Identifier());
        co_await UIFacade::GetSection<MenuSectionLevelUpPresenter>()->LevelUpSequence(
            next->Identifier(), [this](int identifier) { OnLevelChanged(identifier); });
        board.playerProgress->ValidateLevels(board.unlockables->Levels());
        // The menu's sections outlive this state, so the level section would otherwise still show
        // the cards of the old level.
        UIFacade::GetSection<MenuSectionLevel>()->ForceBuildSections();
    }
    ChangeState<ApplicationMainMenuState>();
}

void ApplicationLevelUpState::OnLevelChanged(int identifier) {
    // Selected first, since ApplyLevelColor is given no level and has to find the current one
    // itself.
    Blackboard().playerProgress->SelectLevelByIdentifier(identifier);
    Blackboard().ApplyLevelColor();
    Blackboard().textureChanger.ChangeTextures(identifier);
}

}  // namespace Brennik::Tolvik
