/*
 * Runs the grid of characters: which are owned, which one is chosen, and how new ones are gained.
 * A tap on an owned tile goes through the view to the presenter, which selects the character and
 * refreshes. A random purchase and the Instagram link both end in Grant, which unlocks the
 * character and then plays a sequence before the grid is refreshed. The progress handler is the
 * shared state that the presenter changes and the view reads.
 */
#include "menus/characters/character_grid.h"

#include "engine/device/host.h"
#include "framework/values/stable_sort.h"
#include "menus/items/pooled_items.h"
#include "menus/navigation/ui_facade.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/script_localization.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

using namespace GameLocalization;

namespace {
// Granted by the Instagram link, whose button is hidden once this character is unlocked.
constexpr Sponkler FollowersGift = Sponkler::Dragon;
}  // namespace

void SponklerCharacterWidget::SetData(Sponkler value) {
    sponkler = value;
    object->SetName(std::string(NameOf(value)));
}

void SponklerCharacterWidget::SetState(SponklerState newState) {
    sponklerState = newState;
    const bool isOwned = newState != SponklerState::Locked;
    const bool isChosen = newState == SponklerState::Chosen;
    ShowLock(isOwned, isChosen ? HighlightState::BigGlow : HighlightState::LowGlow);
    background->SetColor(isOwned ? characterColorLibrary->Get(sponkler) : lockedBackground);
    plateChosen->SetActive(isChosen);
}

void SponklerCharacterWidget::OnSelectButtonPressed() {
    // A locked tile and the one already chosen ignore the tap, so neither plays the sound nor
    // raises the event.
    if (sponklerState != SponklerState::Unlocked) return;
    GameAudio::SponklerSelected();
    OnSponklerSelect(sponkler);
}

void MenuSectionSponklerCharactersPresenterView::Refresh(const SponklerCharacterProgressHandler& roster,
                                                         const std::vector<Sponkler>& tournamentWinners) {
    Rebuild(roster.All());
    for (const auto& item : items) {
        // Asks the tile for its character instead of using its position, because sorting has moved
        // the tiles away from the roster's order.
        const Sponkler sponkler = item->GetSponkler();
        const SponklerState owned = sponkler == roster.Selected() ? SponklerState::Chosen : SponklerState::Unlocked;
        // The lock wins: a selected character that isn't unlocked still shows as Locked.
        item->SetState(roster.IsUnlocked(sponkler) ? owned : SponklerState::Locked);
        item->SetCrown(std::ranges::count(tournamentWinners, sponkler) > 0);
        item->SetSprite(GetCharacterSprite(sponkler, roster.AppliedColorMode()));
    }
    // Has to follow the loop, since it sorts by the states set there.
    RearrangeByState();
    totalCharactersCollectedText->SetText(fmt::format("{}{} {} {}", GetSpriteSymbol(SpriteSymbols::SponklerHat),
                                                      roster.Unlocked().size(),
                                                      GetTranslation("Menu/Sponklers/Characters/Of"), items.size()));
    UpdatePurchaseButton(roster);
    instagramLinkButton->SetActive(!roster.IsUnlocked(FollowersGift));
}

void MenuSectionSponklerCharactersPresenterView::Rebuild(const std::vector<Sponkler>& source) {
    // Stopping here also keeps sorted tiles from being given new characters by position.
    if (!RebuildItems(items, source.size(), *itemPool, container)) return;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetData(source[i]);
        items[i]->OnSponklerSelect.RemoveAll(this);
        items[i]->OnSponklerSelect.Add(this, [this](Sponkler sponkler) { OnSponklerSelect(sponkler); });
    }
}

// Stable, so that a new character joins the owned ones at their end.
void MenuSectionSponklerCharactersPresenterView::RearrangeByState() {
    // False sorts before true, so owned tiles lead: locked A, owned B, locked C, owned D become B,
    // D, A, C.
    StableSort(items, [](const auto& item) { return item->State() == SponklerState::Locked; });
    // Sending each tile to the end in turn leaves the siblings in the order of `items`.
    for (const auto& item : items) item->Owner()->SetAsLastSibling();
}

MenuSectionSponklerCharactersPresenter::MenuSectionSponklerCharactersPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::SponklerCharacters, typeid(MenuSectionSponklerCharactersPresenter)),
      progress(progress),
      characterProgressHandler(progress->Collectables(), progress->Profile()) {
    if (view) view->OnSponklerSelect.Add(this, &MenuSectionSponklerCharactersPresenter::SelectSponkler);
}

void MenuSectionSponklerCharactersPresenter::Refresh() {
    // Brought up to date first, because the view reads the unlocked characters from this handler.
    characterProgressHandler.RefreshUnlocked();
    if (view) view->Refresh(characterProgressHandler, progress->Collectables()->TournamentWinners());
}

void MenuSectionSponklerCharactersPresenter::SelectSponkler(Sponkler sponkler) {
    characterProgressHandler.Select(sponkler);
    Refresh();
}

void MenuSectionSponklerCharactersPresenter::OnPresenterBroadcast(MenuSectionActions key) {
    if (key == MenuSectionActions::InstagramLink) FollowLink();
    if (key != MenuSectionActions::PurchaseRandomSponkler) return;
    // A purchase that yields no character grants nothing and starts no sequence.
    if (const auto sponkler = PurchaseRandomSponkler(*progress->Consumable(), characterProgressHandler))
        Grant(*sponkler);
}

void MenuSectionSponklerCharactersPresenter::FollowLink() {
    const std::string address = GetURL("instagram");
    Log::Info("{} - Navigate to Instagram ({}), then reward a Sponkler", MenuSectionActions::InstagramLink, address);
    // The unlock is made and its sequence started before the address is opened.
    Grant(FollowersGift);
    Host::OpenUrl(address);
}

void MenuSectionSponklerCharactersPresenter::Grant(Sponkler sponkler) {
    // Unlocking comes before the sequence, so it doesn't depend on the sequence reaching its end.
    UnlockSponkler(characterProgressHandler, sponkler);
    Sequence(UnlockCharacterSequence(sponkler));
}

Routine MenuSectionSponklerCharactersPresenter::UnlockCharacterSequence(Sponkler sponkler) {
    UIFacade::Navigate(Section::SponklerProfile);
    co_await ShowNewSponklerSequence(view->GetCharacterSprite(sponkler, characterProgressHandler.AppliedColorMode()));
    // Waits for the sequence, and only then redraws the grid with the new character among the
    // owned.
    Refresh();
}

REGISTER(SponklerCharacterWidget)
REGISTER_COMMAND(SponklerCharacterWidget, OnSelectButtonPressed)
REGISTER(SponklerCharacterPool)
REGISTER(MenuSectionSponklerCharactersPresenterView)

}  // namespace Brennik::Tolvik
