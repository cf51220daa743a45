#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/pools/component_pool.h"
#include "progression/campaign/level_asset.h"
#include "ui/dialogue/hints/hint.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

ENUMERATION(StarbarItemType, Dot, Unlockable, Bundle)

/// One star's place on the track.
class AbstractStarbarItemWidget : public AbstractUIWidget {
public:
    virtual StarbarItemType ItemType() const = 0;
    virtual void SetUnlockableItem(Ref<SponklerUnlockAsset> /*unlock*/) {}
    virtual void SetCollected(bool value);
    void SetFocus(bool value) { isFocused = value; }
    void SetStarPosition(int star) { starPosition = star; }
    void SetLevelColor(Color color);
    Vec2 Size() const { return Box::Of(*object).Size(); }
    void OnItemClicked() { OnUnlockableClicked(starPosition); }

    Event<int> OnUnlockableClicked;
    HintHandle Hint;  // the last that a tap showed

protected:
    bool isFocused = false;

private:
    Ref<Image> levelColorImage;
    std::vector<Ref<Object>> collectedMarks;
    int starPosition = 0;

    REFLECT(AbstractStarbarItemWidget, AbstractUIWidget, levelColorImage, collectedMarks)
};

/// A plain star, which lights up when it is collected and breathes where the player stands.
class StarbarItemDotWidget final : public AbstractStarbarItemWidget {
public:
    StarbarItemType ItemType() const override { return StarbarItemType::Dot; }
    void SetCollected(bool value) override;
    void OnUpdate() override;

private:
    Ref<Image> backgroundImage;
    Ref<Image> thumbnailImage;

    REFLECT(StarbarItemDotWidget, AbstractStarbarItemWidget, backgroundImage, thumbnailImage)
};

/// The picture of one reward; coins and trophies sparkle.
class StarbarItemUnlockableWidget final : public AbstractStarbarItemWidget {
public:
    StarbarItemType ItemType() const override { return StarbarItemType::Unlockable; }
    void SetUnlockableItem(Ref<SponklerUnlockAsset> unlock) override;

private:
    Ref<Image> thumbnailImage;

    REFLECT(StarbarItemUnlockableWidget, AbstractStarbarItemWidget, thumbnailImage)
};

/// A bundle's rewards, side by side.
class StarbarItemBundleWidget final : public AbstractStarbarItemWidget {
public:
    StarbarItemType ItemType() const override { return StarbarItemType::Bundle; }
    void SetUnlockableItem(Ref<SponklerUnlockAsset> unlock) override;

private:
    std::vector<Ref<StarbarItemUnlockableWidget>> widgets;

    REFLECT(StarbarItemBundleWidget, AbstractStarbarItemWidget, widgets)
};

/// The strip behind the track that announces a later level.
class StarbarSectionWidget final : public AbstractUIWidget {
public:
    void SetContent(int level, Color color, const std::vector<Ref<Sprite>>& sprites, bool isPlayable);
    /// Translates its texts anew.
    void Refresh();
    bool IsPlayable() const { return groupThumbnails->IsActiveSelf(); }
    Ref<Object> HintTarget() const { return hintTarget; }

private:
    Ref<Image> background;
    Ref<Label> fieldTitle;
    Ref<Label> fieldBody;
    std::vector<Ref<Image>> thumbnails;
    Ref<Object> groupComingSoon;
    Ref<Object> groupThumbnails;
    Ref<Object> hintTarget;
    int identifier = 0;

    REFLECT(StarbarSectionWidget, AbstractUIWidget, background, fieldTitle, fieldBody, thumbnails, groupComingSoon,
            groupThumbnails, hintTarget)
};

/// The items of one kind.
class StarbarItemWidgetPool final : public Pools::ComponentPool<AbstractStarbarItemWidget> {};

/// The strips.
class StarbarSectionWidgetPool final : public Pools::ComponentPool<StarbarSectionWidget> {};

/// Lends the right kind of item for each place on the track.
class StarbarPoolSelector final : public Component {
public:
    /// A dot where there is no unlock.
    Ref<AbstractStarbarItemWidget> FetchItemFromUnlockable(Ref<SponklerUnlockAsset> unlock);
    void ReturnItems(const std::vector<Ref<AbstractStarbarItemWidget>>& items);

private:
    StarbarItemWidgetPool& PoolOf(StarbarItemType type) const;

    Ref<StarbarItemWidgetPool> poolDots;
    Ref<StarbarItemWidgetPool> poolUnlockables;
    Ref<StarbarItemWidgetPool> poolBundles;

    REFLECT(StarbarPoolSelector, Component, poolDots, poolUnlockables, poolBundles)
};

}  // namespace Brennik::Tolvik
