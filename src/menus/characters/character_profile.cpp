/*
 * Draws the profile of the selected character and turns the screen's actions into changes of the
 * player's progress. An action arrives in OnPresenterBroadcast and changes the roster or the
 * stored colour mode, and the view is then redrawn from that state. Stepping and buying go through
 * Refresh, which redraws the whole profile, while a colour change touches just the picture and the
 * marks. The presenter selects in the roster handler, and the buttons take their price, tint and
 * visibility from it.
 */
#include "menus/characters/character_profile.h"

#include "engine/core/random.h"
#include "platform/localization/localized_text.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

using namespace GameLocalization;

void SponklerProfileCharacterWidget::SetData(Sponkler sponkler) {
    const Ref<HitAreaData> data = hitAreaCollection->GetData(sponkler);
    std::vector<UIDamageChartWidget::Zone> zones;
    for (const HitArea area : hitZones) {
        // The label of DeadMeat depends on the character, while the other areas have one name for
        // everybody. The rows keep the order of hitZones, and the chart drops those that it has no
        // bar for.
        zones.push_back({area == HitArea::DeadMeat ? GetDamageChartDeadMeat(sponkler) : GetDamageChartField(area),
                         data->GetDamageMultiplier(area)});
    }
    damageChartWidget->RefreshDamageChartBar(zones);
}

void MenuSectionSponklerProfilePresenterView::SetSelectedSponkler(Sponkler sponkler, ColorMode colorMode) {
    profileWidget->SetData(sponkler);
    DisplayColorMode(sponkler, colorMode);
    UpdateTexts(sponkler);
}

void MenuSectionSponklerProfilePresenterView::DisplayColorMode(Sponkler sponkler, ColorMode colorMode) {
    profileWidget->SetSprite(GetCharacterSprite(sponkler, colorMode));
    // The mode's numeric value is the index of its mark, so the list must follow the order of
    // ColorMode. With value 1, mark 1 goes on and the others go off.
    for (size_t i = 0; i < skinSelectionMarks.size(); ++i) skinSelectionMarks[i]->SetActive(i == size_t(colorMode));
}

void MenuSectionSponklerProfilePresenterView::UpdateButtonStates(const SponklerCharacterProgressHandler& roster) {
    UpdatePurchaseButton(roster);
    stepTroughSponklersButtonsGroup->SetActive(roster.Unlocked().size() > 1);
    const Color color = characterColorLibrary->Get(roster.Selected());
    for (const Ref<Image>& image : skinSelectionButtonImages) image->SetColor(color);
}

void MenuSectionSponklerProfilePresenterView::UpdateTexts(Sponkler sponkler) {
    title->SetText(GetSponklerName(sponkler));
    body->SetText(GetTranslation(fmt::format("Sponklers/Section/{}/Description", sponkler)));

    // These are the character's boasts, which change with every telling, and not the player's records.
    const int wins = Random::Range(1, 8);
    const int knockOuts = Random::Range(1, 16);
    const int stars = Random::Range(0, 3);
    fieldWins->SetText(fmt::format("{} {} {}", GetSpriteSymbol(SpriteSymbols::Crown), wins,
                                   GetTranslation("Menu/Sponklers/Profile/Wins")));
    fieldKO->SetText(fmt::format("<b>KO</b>  {} {}", knockOuts, GetTranslation("Menu/Sponklers/Profile/KO")));
    // The parameter goes in first because the next line reads the label's text back and puts the
    // star in front of it.
    fieldStars->GetComponent<LocalizedText>()->SetParameter("VALUE", std::to_string(stars));
    fieldStars->SetText(fmt::format("{} {}", GetSpriteSymbol(SpriteSymbols::Star), fieldStars->Text()));
}

MenuSectionSponklerProfilePresenter::MenuSectionSponklerProfilePresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::SponklerProfile, typeid(MenuSectionSponklerProfilePresenter)),
      progress(progress),
      characterProgressHandler(progress->Collectables(), progress->Profile()) {}

void MenuSectionSponklerProfilePresenter::Refresh() {
    characterProgressHandler.RefreshUnlocked();
    if (!view) return;
    view->SetSelectedSponkler(characterProgressHandler.Selected(), characterProgressHandler.AppliedColorMode());
    view->UpdateButtonStates(characterProgressHandler);
}

void MenuSectionSponklerProfilePresenter::OnPresenterBroadcast(MenuSectionActions key) {
    switch (key) {
        case MenuSectionActions::PurchaseRandomSponkler: return Purchase();
        case MenuSectionActions::PreviousSponkler: return SelectSponkler(characterProgressHandler.Previous());
        case MenuSectionActions::NextSponkler: return SelectSponkler(characterProgressHandler.Next());
        case MenuSectionActions::SelectSponklerSkinDefault: return ApplyColorMode(ColorMode::Default);
        case MenuSectionActions::SelectSponklerSkinGradient: return ApplyColorMode(ColorMode::Gradient);
        default: return;
    }
}

void MenuSectionSponklerProfilePresenter::SelectSponkler(Sponkler sponkler) {
    characterProgressHandler.Select(sponkler);
    // Refresh reads the selection back from the handler, so it has to come after Select.
    Refresh();
}

void MenuSectionSponklerProfilePresenter::ApplyColorMode(ColorMode colorMode) {
    progress->Profile()->SetColorMode(colorMode);
    // A full Refresh would go through UpdateTexts and roll new boasts; this leaves them as they
    // are.
    view->DisplayColorMode(characterProgressHandler.Selected(), colorMode);
}

void MenuSectionSponklerProfilePresenter::Purchase() {
    if (const auto sponkler = PurchaseRandomSponkler(*progress->Consumable(), characterProgressHandler)) {
        // By now the coins are spent, so the unlock comes before the popup and does not depend on
        // its being watched to the end.
        UnlockSponkler(characterProgressHandler, *sponkler);
        Sequence(UnlockCharacterSequence(*sponkler));
    }
}

Routine MenuSectionSponklerProfilePresenter::UnlockCharacterSequence(Sponkler sponkler) {
    // The profile behind the popup is redrawn when this wait is over.
    co_await ShowNewSponklerSequence(view->GetCharacterSprite(sponkler, characterProgressHandler.AppliedColorMode()));
    SelectSponkler(sponkler);
}

REGISTER(SponklerProfileCharacterWidget)
REGISTER(MenuSectionSponklerProfilePresenterView)

}  // namespace Brennik::Tolvik
