#pragma once

#include <vector>

#include "engine/canvas/label.h"
#include "framework/pools/component_pool.h"
#include "menus/items/item_widget.h"
#include "menus/navigation/section_presenter.h"
#include "platform/localization/game_localization.h"
#include "progression/records/collectables_progress.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// A crown or a trophy, and how far the player is on the way to it.
class AwardWidget final : public LockableItemWidget {
public:
    /// One that takes nothing to earn has no plate.
    void SetData(const BucketProgress& bucket, GameLocalization::SpriteSymbols symbol);
    void SetUnlocked(bool value) { ShowLock(value); }

private:
    Ref<Object> progressPlate;
    Ref<Label> progressPlateText;
    Ref<Image> progressFill;

    REFLECT(AwardWidget, LockableItemWidget, progressPlate, progressPlateText, progressFill)
};

/// Lends a screen of awards its tiles.
class AwardWidgetPool final : public Pools::ComponentPool<AwardWidget> {};

/// A shelf of awards, which a total fills one after another.
class AbstractAwardsView : public AbstractPresenterView {
public:
    /// The tiles up to `currentIndex` are lit.
    void Refresh(const std::vector<BucketProgress>& buckets, int collected, int currentIndex);

private:
    virtual GameLocalization::SpriteSymbols Symbol() const = 0;
    virtual std::string SpriteKey(int bucket) const = 0;
    void OnVisibilityChanged(bool isVisible) override;

    Ref<AwardWidgetPool> itemPool;
    Ref<Object> container;
    Ref<SpriteResourceLibraryAsset> spriteLibrary;
    Ref<Label> totalCollectorPointsText;

    std::vector<Ref<AwardWidget>> items;

    REFLECT(AbstractAwardsView, AbstractPresenterView, itemPool, container, spriteLibrary, totalCollectorPointsText)
};

/// The shelf of crowns.
class MenuSectionAchievementCrownPresenterView final : public AbstractAwardsView {
    GameLocalization::SpriteSymbols Symbol() const override { return GameLocalization::SpriteSymbols::Crown; }
    std::string SpriteKey(int bucket) const override;
};

/// The shelf of trophies.
class MenuSectionAchievementTrophyPresenterView final : public AbstractAwardsView {
    GameLocalization::SpriteSymbols Symbol() const override { return GameLocalization::SpriteSymbols::Trophy; }
    std::string SpriteKey(int bucket) const override;
};

/// Shows the crowns that won tournaments have earned.
class MenuSectionAchievementCrownPresenter final
    : public MenuSectionPresenter<MenuSectionAchievementCrownPresenterView> {
public:
    explicit MenuSectionAchievementCrownPresenter(Ref<IPlayerProgress> progress);

    void Refresh() override;

private:
    Ref<IPlayerProgress> progress;
};

/// Shows the trophies that full star bars have earned.
class MenuSectionAchievementTrophyPresenter final
    : public MenuSectionPresenter<MenuSectionAchievementTrophyPresenterView> {
public:
    explicit MenuSectionAchievementTrophyPresenter(Ref<IPlayerProgress> progress);

    void Refresh() override;

private:
    Ref<IPlayerProgress> progress;
};

}  // namespace Brennik::Tolvik
