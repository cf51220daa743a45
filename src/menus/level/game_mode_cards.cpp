/*
 * Fills the cards of a level's games from progress data. Refresh in the presenter template first
 * calls SetGameMode for what the cards have in common, then Fill, which sets the picture of a
 * skill shot or the crown, rank and instructions of a tournament. Translation keys and sprite
 * names are built from section names and indexes, so these have to match the entries in the
 * translations and the sprite libraries.
 */
#include "menus/level/game_mode_cards.h"

#include "common/dynamic_content.h"
#include "platform/localization/formatting_utils.h"
#include "progression/player_progress.h"
#include "ui/widgets/info_text_widget.h"

namespace Brennik::Tolvik {

using namespace GameLocalization;

void MenuSectionGameModeView::SetGameMode(Section section, const GameModeProgressData& progress) {
    titleText->SetText(GetTranslation(fmt::format("Menu/{}/Title", NameOf(section))));
    descriptionText->SetText(GetTranslation(fmt::format("Menu/{}/Description", NameOf(section))));
    starsText->SetText(fmt::format("{}/{}", progress.StarsCollected(), progress.StarsTotal()));
    // A game with a total of 0 stars hides the group.
    groupStars->SetActive(progress.StarsTotal() > 0);
}

void MenuSectionSkillshotView::SetPicture(Section mode) {
    gameModeImage->SetSprite(library->Get(std::string(NameOf(mode))));
}

void MenuSectionTournamentView::OnViewCreated() {
    infoButton->Clicked.Add(this, [] {
        const InfoLocalization info = GetTournamentInfo();
        UIInfoTextWidget::Show(info.header, info.body);
    });
}

void MenuSectionTournamentView::SetCrownByIndex(int index) {
    const std::string name = fmt::format("Crown-{}", index);
    const Ref<Sprite> crown = crownSpriteLibrary->Get(name);
    // An index without a sprite leaves the crown that was there and logs a warning.
    if (!crown) return Log::Warning("No crown sprite available with name {}", name);
    crownImage->SetSprite(crown);
}

void MenuSectionTournamentView::SetInstructions(const std::vector<std::string>& lines) {
    // The shorter list sets the end: a line without a label is dropped, and a label without a line
    // keeps its old text.
    for (size_t i = 0; i < std::min(lines.size(), instructions.size()); ++i) instructions[i]->SetText(lines[i]);
}

void MenuSectionTournamentPresenter::Fill(MenuSectionTournamentView& cardView) {
    // A reward of 50 reads as the translated term, a dash, the coin symbol and then 50.
    const auto prize = [](std::string_view term, int coins) {
        return fmt::format("{} - {}{}", GetTranslation(term), GetSpriteSymbol(SpriteSymbols::SponklerCoinSmall), coins);
    };
    const int crowns = playerProgress->Collectables()->GetValue(CollectableTypes::Crowns);
    cardView.SetCrownByIndex(CollectablesProgressData::GetCrownIndexByAmount(crowns));
    cardView.SetRank(GetRank(int(playerProgress->Profile()->SeenRank())));
    cardView.SetInstructions({
        prize("Menu/Tournament/Instructions/Win", DynamicContent::CoinRewardTournamentWin()),
        prize("Menu/Tournament/Instructions/NewSponkler", DynamicContent::CoinRewardNewSponkler()),
        FormattingUtils::ReplaceCurrency(GetOptionalTranslation("Menu/Tournament/Instructions/KnockOut")),
    });
}

REGISTER(MenuSectionSkillshotView)
REGISTER(MenuSectionTournamentView)

}  // namespace Brennik::Tolvik
