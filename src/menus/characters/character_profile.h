/*
 * Splits the profile screen into a widget for the picture and damage chart, a view for what is
 * drawn around them, and a presenter that runs the flow. Calls go downwards: the presenter hands
 * the view a character, a colour mode or the roster handler, and the view passes the character on
 * to the widget. The view keeps none of these between calls, so a change in the roster shows when
 * the presenter next calls.
 */
#pragma once

#include <vector>

#include "menus/characters/damage_chart.h"
#include "menus/characters/purchase.h"
#include "menus/items/item_widget.h"
#include "menus/navigation/section_presenter.h"
#include "progression/roster.h"
#include "weapons/hit_area_data.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// A character's large picture and its damage chart.
class SponklerProfileCharacterWidget final : public MenuItemWidget {
public:
    void SetData(Sponkler sponkler);

private:
    Ref<UIDamageChartWidget> damageChartWidget;
    Ref<HitAreaDataCollection> hitAreaCollection;
    // Decides which areas get a row and in what order; REFLECT exposes it and no method here fills
    // it.
    std::vector<HitArea> hitZones;

    REFLECT(SponklerProfileCharacterWidget, MenuItemWidget, damageChartWidget, hitAreaCollection, hitZones)
};

/// The selected character on its stage, with its story and its soft spots.
class MenuSectionSponklerProfilePresenterView final : public AbstractSponklersView {
public:
    void SetSelectedSponkler(Sponkler sponkler, ColorMode colorMode);
    void DisplayColorMode(Sponkler sponkler, ColorMode colorMode);
    // Takes the handler and not a character, as it needs the price and the number unlocked as well
    // as the selection.
    void UpdateButtonStates(const SponklerCharacterProgressHandler& roster);

private:
    void UpdateTexts(Sponkler sponkler);

    Ref<Object> stepTroughSponklersButtonsGroup;
    std::vector<Ref<Image>> skinSelectionButtonImages;
    std::vector<Ref<Object>> skinSelectionMarks;  // by colour mode
    Ref<Label> title, body, fieldWins, fieldKO, fieldStars;
    Ref<SponklerColorLibraryAsset> characterColorLibrary;
    Ref<SponklerProfileCharacterWidget> profileWidget;

    REFLECT(MenuSectionSponklerProfilePresenterView, AbstractSponklersView, stepTroughSponklersButtonsGroup,
            skinSelectionButtonImages, skinSelectionMarks, title, body, fieldWins, fieldKO, fieldStars,
            characterColorLibrary, profileWidget)
};

/// Steps through the owned characters, switches their colours and sells new ones.
class MenuSectionSponklerProfilePresenter final : public MenuSectionPresenter<MenuSectionSponklerProfilePresenterView> {
public:
    explicit MenuSectionSponklerProfilePresenter(Ref<IPlayerProgress> progress);

    void Refresh() override;

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    void SelectSponkler(Sponkler sponkler);
    void ApplyColorMode(ColorMode colorMode);
    void Purchase();
    // Starts after the payment and the unlock are done, so it just shows the character and then
    // selects it.
    Routine UnlockCharacterSequence(Sponkler sponkler);

    Ref<IPlayerProgress> progress;
    SponklerCharacterProgressHandler characterProgressHandler;
};

}  // namespace Brennik::Tolvik
