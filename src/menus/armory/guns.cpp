/*
 * Shows the weapons as tiles in the selected skin and lets the player browse skins and tap
 * weapons. The presenter reads the skin and the number of unlocked weapons, and the view turns
 * them into tiles and texts. Taps travel back from tile to view to presenter, which answers with a
 * sound, a hint or both. Browsing stores the new skin at once and then refreshes, so the screen is
 * drawn from the stored choice.
 */
#include "menus/armory/guns.h"

#include "menus/items/pooled_items.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/formatting_utils.h"
#include "progression/campaign/unlockables.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

using namespace GameLocalization;

void MenuSectionGunsPresenterView::Refresh(const Armory& armory, WeaponSkin skin, int numberOfUnlockedGuns) {
    std::vector<WeaponName> weapons;
    // The order matters: tiles are unlocked by position, so the upcoming weapons must come after
    // those of the main armory.
    for (const Armory* source : {&armory, static_cast<const Armory*>(&*upcomingWeaponsArmory)}) {
        for (const Ref<WeaponCase>& weaponCase : source->GetWeaponCases()) {
            // Null and empty cases are left out, so positions count only the weapons that get a
            // tile.
            if (weaponCase && !weaponCase->IsEmpty()) weapons.push_back(weaponCase->GetWeaponName());
        }
    }
    Rebuild(weapons.size());
    for (int i = 0; i < std::ssize(items); ++i) {
        items[i]->SetData(weapons[i], GetWeaponSprite(weapons[i], skin));
        items[i]->SetState(i < numberOfUnlockedGuns ? GunState::Unlocked : GunState::Locked);
    }
    // The preview shows the first weapon; `at` throws if neither armory has one.
    skinPreview->SetSprite(GetWeaponSprite(weapons.at(0), skin));
    UpdateTexts(skin, numberOfUnlockedGuns);
}

void MenuSectionGunsPresenterView::Rebuild(size_t count) {
    if (!RebuildItems(items, count, *itemPool, container)) return;
    for (const Ref<GunWidget>& item : items) {
        // Removing first leaves each tile with one handler of this view, even if it already had
        // one from an earlier rebuild.
        item->OnGunClicked.RemoveAll(this);
        item->OnGunClicked.Add(this, [this](Ref<GunWidget> widget) { OnGunWidgetClicked(widget); });
    }
}

Ref<Sprite> MenuSectionGunsPresenterView::GetWeaponSprite(WeaponName weapon, WeaponSkin skin) const {
    // Upcoming weapons are looked up in the default skin, whichever one is selected.
    return spriteLibrary->Get(fmt::format("{}-{}", weapon, IsUpcoming(weapon) ? WeaponSkin::Default : skin));
}

void MenuSectionGunsPresenterView::UpdateTexts(WeaponSkin skin, int numberOfUnlockedGuns) {
    const int index = int(skin);
    // The total counts tiles, so it includes the upcoming weapons.
    fieldNumberOfGunsOwned->SetText(fmt::format("{}{} {} {}", GetSpriteSymbol(SpriteSymbols::Gun), numberOfUnlockedGuns,
                                                GetTranslation("Menu/Sponklers/Characters/Of"), items.size()));
    // The skin's enum value serves as its zero-based position, so value 0 reads as 1.
    fieldCurrentlyDisplayedSkinIndex->SetText(fmt::format("{} / {}", index + 1, WeaponSkins::Available.size()));
    fieldCurrentlyDisplayedSkinName->SetText(GetTranslation("Guns/Section/Skin/Prefix") + GetWeaponSkinByIndex(index));
    fieldTitle->SetText(GetTranslation(fmt::format("Guns/Section/Skin/{}/Title", index)));
    fieldDescription->SetText(GetTranslation(fmt::format("Guns/Section/Skin/{}/Description", index)));
    fieldSkinStatus->SetText(fmt::format("({})", GetTranslation("Guns/Section/Skin/Status/Equipped")));
}

MenuSectionGunsPresenter::MenuSectionGunsPresenter(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables,
                                                   Ref<Armory> armory)
    : MenuSectionPresenter(Section::Guns, typeid(MenuSectionGunsPresenter)),
      progress(progress),
      unlockables(unlockables),
      armory(armory) {
    if (view) view->OnGunWidgetClicked.Add(this, &MenuSectionGunsPresenter::OnGunWidgetClicked);
}

void MenuSectionGunsPresenter::Refresh() {
    if (view) view->Refresh(*armory, DisplayedSkin(), int(unlockables->GetWeapons().size()));
}

// A save may name a skin that isn't on offer, and has no pictures.
WeaponSkin MenuSectionGunsPresenter::DisplayedSkin() const {
    const WeaponSkin skin = progress->Collectables()->SelectedWeaponSkin();
    return std::ranges::count(WeaponSkins::Available, skin) ? skin : WeaponSkin::Default;
}

void MenuSectionGunsPresenter::OnPresenterBroadcast(MenuSectionActions key) {
    if (key == MenuSectionActions::PreviousGunSkin) BrowseSkins(-1);
    if (key == MenuSectionActions::NextGunSkin) BrowseSkins(1);
    if (key == MenuSectionActions::PurchaseGunSkin) {
        Log::Warning("{} allready owned! UnlockSkin Button shouldn't be interactable!", DisplayedSkin());
    }
}

void MenuSectionGunsPresenter::BrowseSkins(int step) {
    // Takes the skin's enum value as its position in Available, so that list has to keep the order
    // of the enum. With four skins, a step back from the first asks WrapIndex for -1 among 4.
    const int index = Armory::WrapIndex(int(DisplayedSkin()) + step, int(WeaponSkins::Available.size()));
    progress->Collectables()->SelectWeaponSkin(WeaponSkins::Available[index]);
    Refresh();
}

void MenuSectionGunsPresenter::OnGunWidgetClicked(Ref<GunWidget> widget) {
    const WeaponName weapon = widget->GetWeaponName();
    // Tested before the state, since an upcoming tile would otherwise get the sound and hint of a
    // locked weapon.
    if (IsUpcoming(weapon)) {
        widget->ShowHint(GetTranslation("Guns/Section/Skin/Hint/Locked/Upcoming"));
    } else if (widget->State() == GunState::Unlocked) {
        GameAudio::WeaponEquipped(weapon);
        widget->ShowHint(GetOptionalTranslation(fmt::format("Guns/Section/Skin/Hint/{}", weapon)));
    } else {
        GameAudio::PlayOneShot(GetSoundGroup(GameAudioKeys::UI::MainMenu::Action::ButtonGunLocked));
        widget->ShowHint(GetLockedHint(weapon));
    }
}

std::string MenuSectionGunsPresenter::GetLockedHint(WeaponName weapon) const {
    const int level = unlockables->GetLevelWhereWeaponIsUnlocked(weapon);
    // Without a level above zero there is none to name, so the hint's text is empty.
    if (level <= 0) return {};
    return fmt::format("{}\n{} {}", GetTranslation("Guns/Section/Skin/Hint/Locked/Title"),
                       GetTranslation("Guns/Section/Skin/Hint/Locked/Text"), FormattingUtils::Digits(level, 2));
}

REGISTER(MenuSectionGunsPresenterView)

}  // namespace Brennik::Tolvik
