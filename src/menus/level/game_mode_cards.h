#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "menus/navigation/section_presenter.h"
#include "progression/records/level_progress.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// What all cards show: the game's name, a line about it and its stars.
class MenuSectionGameModeView : public AbstractPresenterView {
public:
    void SetGameMode(Section section, const GameModeProgressData& progress);

private:
    Ref<Label> titleText;
    Ref<Label> descriptionText;
    Ref<Label> starsText;
    Ref<Object> groupStars;

    REFLECT(MenuSectionGameModeView, AbstractPresenterView, titleText, descriptionText, starsText, groupStars)
};

/// The one card that the three kinds of skill shot share.
class MenuSectionSkillshotView final : public MenuSectionGameModeView {
public:
    void SetPicture(Section mode);

private:
    Ref<Image> gameModeImage;
    Ref<SpriteResourceLibraryAsset> library;

    REFLECT(MenuSectionSkillshotView, MenuSectionGameModeView, gameModeImage, library)
};

/// The tournament's card, with the player's rank and crown and what there is to win.
class MenuSectionTournamentView final : public MenuSectionGameModeView {
public:
    void SetRank(std::string rank) { fieldHeaderRank->SetText(std::move(rank)); }
    void SetCrownByIndex(int index);
    void SetInstructions(const std::vector<std::string>& lines);

private:
    void OnViewCreated() override;

    Ref<Label> fieldHeaderRank;
    Ref<SpriteResourceLibraryAsset> crownSpriteLibrary;
    Ref<Image> crownImage;
    std::vector<Ref<Label>> instructions;
    Ref<Button> infoButton;

    REFLECT(MenuSectionTournamentView, MenuSectionGameModeView, fieldHeaderRank, crownSpriteLibrary, crownImage,
            instructions, infoButton)
};

/// What the level tab gives a card.
struct GameModeCard {
    std::shared_ptr<const GameModeProgressData> progress;
    bool isLocked = false;
    std::function<void(Section, const std::string& identifier)> onPlay;
};

/// The card of one of the level's games. Only the card that shows hears its view's play button.
template <class TView>
class MenuSectionGameModePresenter : public MenuSectionPresenter<TView> {
public:
    MenuSectionGameModePresenter(Section section, GameModeCard card, const std::type_info& presenter)
        : MenuSectionPresenter<TView>(section, presenter), card(std::move(card)) {}

    bool IsLocked() const final { return card.isLocked; }
    bool IsCloseEnabled() const final { return false; }
    void Refresh() final {
        if (!this->view) return;
        this->view->SetGameMode(this->Identifier(), *card.progress);
        Fill(*this->view);
    }

private:
    /// Sets what only this kind of card has.
    virtual void Fill(TView& cardView) = 0;

    void OnPresenterBroadcast(MenuSectionActions key) final {
        if (key == MenuSectionActions::Play) card.onPlay(this->Identifier(), card.progress->Identifier());
    }

    GameModeCard card;
};

/// The card of a skill shot, a super skill shot or a fun skill shot.
class MenuSectionSkillshotPresenter final : public MenuSectionGameModePresenter<MenuSectionSkillshotView> {
public:
    MenuSectionSkillshotPresenter(Section section, GameModeCard card)
        : MenuSectionGameModePresenter(section, std::move(card), typeid(MenuSectionSkillshotPresenter)) {}

private:
    void Fill(MenuSectionSkillshotView& cardView) override { cardView.SetPicture(Identifier()); }
};

/// The card of a tournament.
class MenuSectionTournamentPresenter final : public MenuSectionGameModePresenter<MenuSectionTournamentView> {
public:
    MenuSectionTournamentPresenter(GameModeCard card, Ref<IPlayerProgress> playerProgress)
        : MenuSectionGameModePresenter(Section::Tournament, std::move(card), typeid(MenuSectionTournamentPresenter)),
          playerProgress(playerProgress) {}

private:
    void Fill(MenuSectionTournamentView& cardView) override;

    Ref<IPlayerProgress> playerProgress;
};

}  // namespace Brennik::Tolvik
