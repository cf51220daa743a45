/*
 * Finds its way through the main menu to start games, and for a campaign repeats this until a
 * level is reached. PlayMode, PlayAnyCard and PlayCampaign choose a card, then PlayCard opens its
 * sub-tab and presses play; ClearMenu runs before each step, as a popup may cover the menu. The
 * games are left to the autoplayer: a campaign starts one itself, while the other commands count
 * on the script to have done so.
 */
#include "app/states/main_menu.h"
#include "engine/canvas/box.h"
#include "engine/canvas/pointers.h"
#include "engine/core/random.h"
#include "engine/device/window.h"
#include "menus/navigation/section_buttons.h"
#include "menus/navigation/ui_facade.h"
#include "platform/input/ui_input.h"
#include "playtest/player/autoplay.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

constexpr float SecondsPerLook = 0.3f;
// At 0.3 seconds a look, this comes to 120 seconds of waiting before ClearMenu gives up.
constexpr int LooksForMenu = 400;
constexpr int LooksBeforeEscape = 350;
constexpr float LongestGame = 1200;
constexpr int MostGamesWithoutStar = 40;
constexpr int StarbarIndex = 0;
constexpr Vec2 EmptySpot{0.01f, 0.01f};

ApplicationBlackboard& Game() { return Scenes::Find<ApplicationStateMachine>()->Blackboard(); }

bool IsInMainMenu() {
    const auto application = Scenes::Find<ApplicationStateMachine>();
    return application && application->IsIn<ApplicationMainMenuState>();
}

MenuSections LevelSections() { return UIFacade::Navigator().Sections().front()->Sections(); }

/// Whether a finger would reach the level's tab or sub-tabs: no cover, popup or change of section is in the way.
bool IsMenuFree() {
    if (!IsInMainMenu() || !UIInput::IsEnabled() || UIFacade::Mode() != UIMode::Full) return false;
    // While another tab is open, a "Level" button within reach is proof enough. Otherwise the
    // first sub-tab is tested below.
    if (std::ranges::count(Probe::Take().buttons, "Level", &Probe::Button::name) > 0) return true;
    const Ref<UIButtonWidget> subTab = UIFacade::GetSubmenuButtonsByIndex(0);
    const Ref<Object> hit = subTab ? Pointers::Raycast(Box::Of(*subTab->Owner()).ScreenRect().Center()) : nullptr;
    // Free only if the first thing hit at the sub-tab's centre belongs to that sub-tab; a cover on
    // top would be hit instead.
    return hit && hit->GetInParents<UIButtonWidget>() == subTab;
}

/// Takes the rewards that are waiting and declines whatever is offered.
void ClearMenu(Session& session) {
    for (int look = 0; look < LooksForMenu; ++look) {
        // Waits before it looks, so that the effect of the last tap shows first.
        session.Wait(SecondsPerLook);
        if (IsMenuFree()) return;
        const std::array waysOut{"CloseOffer", "CloseShop", "Postpone", "Continue", "Close", "Cancel"};
        // Stops at the first name that can be tapped, so each look presses one button at most and
        // the earlier names go first.
        if (std::ranges::any_of(waysOut, [&](const char* name) { return session.TryTap(name); })) continue;
        // Of the 400 looks, the first 350 tap the empty spot and the last 50 press Escape.
        look < LooksBeforeEscape ? session.Tap(EmptySpot * Screen::Size()) : session.PressKey(Key::Escape);
    }
    throw Failure("the main menu didn't become free");
}

void OpenLevelSection(Session& session, int index) {
    // Each attempt takes one step and the next one checks it. From another tab it takes three:
    // open the tab, open the sub-tab, find both open. The other two make up for taps that went
    // astray.
    for (int attempt = 0; attempt < 5; ++attempt) {
        ClearMenu(session);
        const std::optional<UIDeepLink> here = UIFacade::CurrentSection();
        if (!here || here->MainMenu != 0) {
            session.TryTap("Level");
        } else if (here->SubMenu != index) {
            session.Tap(Box::Of(*UIFacade::GetSubmenuButtonsByIndex(index)->Owner()).ScreenRect().Center());
        } else {
            return;
        }
    }
    throw Failure("the level tab's section didn't open");
}

void PlayCard(Session& session, int index) {
    OpenLevelSection(session, index);
    // A tap that lands isn't enough; the application must also have left the main menu.
    if (!session.TryTap("Play") || IsInMainMenu()) throw Failure("the card's play button didn't start a game");
}

void PlayMode(Session& session, Section mode) {
    ClearMenu(session);
    const MenuSections sections = LevelSections();
    const auto card = std::ranges::find_if(
        sections, [&](const auto& section) { return section->Identifier() == mode && !section->IsLocked(); });
    if (card == sections.end()) throw Failure(fmt::format("this level has no open {} card", NameOf(mode)));
    // A card's place among the sections is also the index of its sub-tab.
    PlayCard(session, int(card - sections.begin()));
}

void PlayAnyCard(Session& session) {
    ClearMenu(session);
    const LevelProgressData& level = *Game().playerProgress->CurrentLevel();
    const int open = std::clamp(level.UnlockedGameModes(), 1, int(level.GameModes().All().size()));
    // Adds 1 because sub-tab 0 is the star bar: with 3 open modes, the draw of 0 to 2 becomes card
    // 1 to 3.
    PlayCard(session, 1 + RandomStream(session.Seed() + Time::FrameCount()).Range(0, open));
}

/// The open cards that still have stars to win, by their sub-tabs.
std::vector<int> CardsWithStars(const LevelProgressData& level) {
    const MenuSections sections = LevelSections();
    std::vector<int> cards;
    // Starts at 1 to pass over the star bar, and counts modes that are left out too, so that the
    // index stays in step with the sub-tabs.
    for (int index = 1; const auto& mode : level.GameModes().All()) {
        if (!sections.at(index)->IsLocked() && mode->StarsRemaining() > 0) cards.push_back(index);
        ++index;
    }
    return cards;
}

void SkipHourglass(Session& session, const LevelProgressData& level) {
    OpenLevelSection(session, StarbarIndex);
    // Moves the clock to one second past the deadline, but never back if it is later already.
    WallClock::Set(std::max(WallClock::Now(), level.Deadline() + WallClock::TicksPerSecond));
    if (!session.WaitUntil([&] { return level.IsCompleted(); }, 10)) throw Failure("the hourglass led nowhere");
}

void PlayCampaign(Session& session, int goal) {
    // Has to be asked before StartAutoplay, which makes this entry itself.
    const bool wasPlaying = session.beforeFrame.contains("autoplay");
    StartAutoplay(session, Expert);
    // Differs from any real total, so the first game counts as progress.
    int stars = -1;
    for (int game = 0, lastStarGame = 0;; ++game) {
        if (!session.WaitUntil(IsInMainMenu, LongestGame)) throw Failure("the game didn't return to the main menu");
        ClearMenu(session);
        IPlayerProgress& progress = *Game().playerProgress;
        const std::shared_ptr<LevelProgressData> level = progress.CurrentLevel();
        if (level->Identifier() >= goal) break;
        if (level->IsDeadlineSet()) {
            SkipHourglass(session, *level);
            continue;
        }

        // Remembers the latest game at which the total had changed, from which the games without a
        // new star are counted.
        if (std::exchange(stars, progress.StarsTotal()) != progress.StarsTotal()) lastStarGame = game;
        const std::vector<int> cards = CardsWithStars(*level);
        if (cards.empty() || game - lastStarGame > MostGamesWithoutStar) {
            throw Failure(fmt::format("stuck on level {} with {} stars", level->Identifier(), level->StarsCollected()));
        }
        // Takes the cards in turn, so that one that can't be won doesn't hold up the rest: with 3
        // cards, games 3, 4 and 5 take the first, second and third.
        PlayCard(session, cards[game % cards.size()]);
    }
    if (!wasPlaying) StopAutoplay(session);
}

void PlayTournaments(Session& session, int count) {
    for (int played = 0; played < count; ++played) {
        PlayMode(session, Section::Tournament);
        const auto application = Scenes::Find<ApplicationStateMachine>();
        // PlayMode returns only after the main menu is left, so this can't mistake the menu before
        // the tournament for its end.
        if (!session.WaitUntil([&] { return application->IsIn<ApplicationMainMenuState>(); }, LongestGame)) {
            throw Failure("the tournament didn't end");
        }
    }
}

Action ParseTournaments(Words& words) {
    // A fraction is cut off, so 2.9 plays 2 tournaments; 0 or less plays none.
    return [count = TruncateToInt(words.Number("a count"))](Session& session) { PlayTournaments(session, count); };
}

Action ParsePlay(Words& words) {
    constexpr std::pair<std::string_view, Section> modes[] = {{"Tournament", Section::Tournament},
                                                              {"SkillShot", Section::Skillshot},
                                                              {"FunSkillshot", Section::FunSkillshot},
                                                              {"SuperSkillshot", Section::SuperSkillshot}};
    for (const auto& [name, mode] : modes) {
        if (words.Accept(name)) return [mode](Session& session) { PlayMode(session, mode); };
    }
    if (words.Accept("Any")) return PlayAnyCard;
    throw ScriptError("expected Tournament, SkillShot, FunSkillshot, SuperSkillshot or Any");
}

Action ParseCampaign(Words& words) {
    const float level = words.Number("a level");
    if (level < 1 || level > 1000 || level != std::floor(level)) throw ScriptError("expected a level, from 1");
    // The level is where the campaign stops: 5 plays through the levels below 5 and ends on
    // arrival there.
    return [level](Session& session) { PlayCampaign(session, int(level)); };
}

const Command playCommand{"play", ParsePlay};
const Command tournamentsCommand{"tournaments", ParseTournaments};
const Command campaignCommand{"campaign", ParseCampaign};

}  // namespace
}  // namespace Brennik::Playtest
