#pragma once

#include "framework/routines/routine_slot.h"
#include "menus/characters/purchase.h"
#include "menus/level/starbar/starbar_items.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"
#include "ui/widgets/scroller.h"

namespace Brennik::Tolvik {

/// The level as a track with one item for each star, and behind it the strips of the levels to come. Stars count from
/// 1; one beyond the track has no item, and is passed over.
class MenuSectionStarbarPresenterView final : public AbstractPresenterView {
public:
    using Levels = std::vector<Ref<SponklerLevelAsset>>;

    void Refresh(const SponklerLevelAsset& level, int seenStars, const Levels& levels, int trophyIndex);
    void SetProfileName(const std::string& name, bool hasUpdatedName);
    /// Who stands at the start of the track.
    void SetCharacter(Sponkler sponkler, ColorMode colorMode);

    const std::vector<Ref<AbstractStarbarItemWidget>>& GetStarbarItemWidgets() const { return items; }
    Ref<AbstractStarbarItemWidget> GetItemAtStarPosition(int star) const;
    /// None unless a playable level follows.
    Ref<Object> GetNextLevelHintTarget() const;
    void Highlight(int star);
    void SnapToItemAtStar(int star);

    Routine ScrollSequence(int star);
    /// Collects the dots after `seen`, up to `total`.
    Routine UnlockSequence(int seen, int total);
    Routine UnlockItemSequence(SponklerUnlockAssetData entry);
    /// Runs in place of the one before, until the view is hidden.
    void StartTimeUpCheck(Routine check) { timeUpCheckRoutine.Replace(*this, std::move(check)); }

    Event<int> OnUnlockableClicked;

private:
    void OnViewCreated() override;
    void OnVisibilityChanged(bool isVisible) override;
    void RebuildTrack(const SponklerLevelAsset& level, int trophyIndex);
    void RebuildStrips(int currentLevel, const Levels& levels);
    void UpdateStarText(int seenStars);
    void ClearFocus();
    /// How far the track must scroll to bring the item to where the first one rests.
    float DistanceTo(const AbstractStarbarItemWidget& item) const;

    Ref<SpriteResourceLibraryAsset> trophyLibrary;
    Ref<SpriteResourceLibraryAsset> sceneryLibrary;
    Ref<Image> sceneryImage;
    Ref<SpriteResourceLibraryAsset> portraitLibrary;
    Ref<Image> characterImage;
    Ref<StarbarPoolSelector> poolSelector;
    Ref<StarbarSectionWidgetPool> poolSections;
    Ref<Object> container;
    Ref<Object> sectionsContainer;
    Ref<Label> fieldTitle;
    Ref<Label> fieldDescription;
    Ref<Label> fieldStars;
    Ref<Label> fieldName;
    std::vector<Color> futureLevels;
    Curve scrollMovement;

    std::vector<Ref<AbstractStarbarItemWidget>> items;
    std::vector<Ref<StarbarSectionWidget>> sections;
    std::optional<Scroller> scroller;
    Ref<AbstractStarbarItemWidget> currentFocusItem;
    int cachedLevelIndex = 0;  // the level that the track was built for
    RoutineSlot timeUpCheckRoutine;

    REFLECT(MenuSectionStarbarPresenterView, AbstractPresenterView, trophyLibrary, sceneryLibrary, sceneryImage,
            portraitLibrary, characterImage, poolSelector, poolSections, container, sectionsContainer, fieldTitle,
            fieldDescription, fieldStars, fieldName, futureLevels, scrollMovement)
};

}  // namespace Brennik::Tolvik
