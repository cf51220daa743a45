#pragma once

#include <vector>

#include "menus/armory/gun_widget.h"
#include "menus/navigation/section_presenter.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class Armory;
class IPlayerProgress;
class Unlockables;

/// All weapons as tiles in one skin, beside that skin's story.
class MenuSectionGunsPresenterView final : public AbstractPresenterView {
public:
    /// The armory's first `numberOfUnlockedGuns` are lit, since it lists them as the campaign unlocks them.
    void Refresh(const Armory& armory, WeaponSkin skin, int numberOfUnlockedGuns);

    Event<Ref<GunWidget>> OnGunWidgetClicked;

private:
    void Rebuild(size_t count);
    void UpdateTexts(WeaponSkin skin, int numberOfUnlockedGuns);
    Ref<Sprite> GetWeaponSprite(WeaponName weapon, WeaponSkin skin) const;

    Ref<GunWidgetPool> itemPool;
    Ref<Object> container;
    Ref<SpriteResourceLibraryAsset> spriteLibrary;
    Ref<Armory> upcomingWeaponsArmory;
    Ref<Image> skinPreview;
    Ref<Label> fieldCurrentlyDisplayedSkinIndex, fieldCurrentlyDisplayedSkinName, fieldNumberOfGunsOwned;
    Ref<Label> fieldTitle, fieldDescription, fieldSkinStatus;

    std::vector<Ref<GunWidget>> items;

    REFLECT(MenuSectionGunsPresenterView, AbstractPresenterView, itemPool, container, spriteLibrary,
            upcomingWeaponsArmory, skinPreview, fieldCurrentlyDisplayedSkinIndex, fieldCurrentlyDisplayedSkinName,
            fieldNumberOfGunsOwned, fieldTitle, fieldDescription, fieldSkinStatus)
};

/// Tells of each weapon, and selects the skin that the player browses to: every skin on offer is owned.
class MenuSectionGunsPresenter final : public MenuSectionPresenter<MenuSectionGunsPresenterView> {
public:
    MenuSectionGunsPresenter(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables, Ref<Armory> armory);

    void Refresh() override;

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    WeaponSkin DisplayedSkin() const;
    void BrowseSkins(int step);
    void OnGunWidgetClicked(Ref<GunWidget> widget);
    std::string GetLockedHint(WeaponName weapon) const;

    Ref<IPlayerProgress> progress;
    Ref<Unlockables> unlockables;
    Ref<Armory> armory;
};

}  // namespace Brennik::Tolvik
