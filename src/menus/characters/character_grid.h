#pragma once

#include <vector>

#include "framework/pools/component_pool.h"
#include "menus/characters/purchase.h"
#include "menus/items/item_widget.h"
#include "menus/navigation/section_presenter.h"
#include "progression/roster.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

ENUMERATION(SponklerState, Locked, Unlocked, Chosen)

/// One character's tile in the grid.
class SponklerCharacterWidget final : public LockableItemWidget {
public:
    Sponkler GetSponkler() const { return sponkler; }
    void SetData(Sponkler value);
    SponklerState State() const { return sponklerState; }
    void SetState(SponklerState newState);
    /// Whether it has won a tournament.
    void SetCrown(bool hasCrown) { plateCrownImage->SetEnabled(hasCrown); }
    void OnSelectButtonPressed();

    /// Only for a tile that is owned and not yet chosen.
    Event<Sponkler> OnSponklerSelect;

private:
    Ref<Image> plateCrownImage;
    Ref<Object> plateChosen;
    Ref<Image> background;
    Color lockedBackground;
    Ref<SponklerColorLibraryAsset> characterColorLibrary;

    Sponkler sponkler = Sponkler::Default;
    SponklerState sponklerState = SponklerState::Locked;

    REFLECT(SponklerCharacterWidget, LockableItemWidget, plateCrownImage, plateChosen, background, lockedBackground,
            characterColorLibrary)
};

/// Lends the grid its tiles.
class SponklerCharacterPool final : public Pools::ComponentPool<SponklerCharacterWidget> {};

/// The whole roster as tiles, the owned ones first.
class MenuSectionSponklerCharactersPresenterView final : public AbstractSponklersView {
public:
    void Refresh(const SponklerCharacterProgressHandler& roster, const std::vector<Sponkler>& tournamentWinners);

    Event<Sponkler> OnSponklerSelect;

private:
    void Rebuild(const std::vector<Sponkler>& source);
    void RearrangeByState();

    Ref<SponklerCharacterPool> itemPool;
    Ref<Object> container;
    Ref<Label> totalCharactersCollectedText;
    Ref<Object> instagramLinkButton;

    std::vector<Ref<SponklerCharacterWidget>> items;

    REFLECT(MenuSectionSponklerCharactersPresenterView, AbstractSponklersView, itemPool, container,
            totalCharactersCollectedText, instagramLinkButton)
};

/// Selects the character that the player taps, sells a random one, and gives the dragon to followers.
class MenuSectionSponklerCharactersPresenter final
    : public MenuSectionPresenter<MenuSectionSponklerCharactersPresenterView> {
public:
    explicit MenuSectionSponklerCharactersPresenter(Ref<IPlayerProgress> progress);

    void Refresh() override;

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    void SelectSponkler(Sponkler sponkler);
    void FollowLink();
    void Grant(Sponkler sponkler);
    Routine UnlockCharacterSequence(Sponkler sponkler);

    Ref<IPlayerProgress> progress;
    SponklerCharacterProgressHandler characterProgressHandler;
};

}  // namespace Brennik::Tolvik
