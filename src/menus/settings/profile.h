/*
 * Splits the profile card into a presenter that collects the values, a view that lays them out,
 * and pooled rows that show one statistic each. A StatsEntry carries a key and finished text from
 * the presenter to a row, so the rows need to know nothing of the progress data.
 */
#pragma once

#include <string>
#include <vector>

#include "common/rank.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/pools/component_pool.h"
#include "menus/navigation/section_presenter.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

// The names are enough here, because this header uses these types only through references and
// Refs.
class IPlayerProgress;
class ProfileProgressData;
class Unlockables;

// The names also serve to look up the pictures of the rows, so renaming a key changes the picture
// it asks for.
ENUMERATION(StatsKeys, Level, Rank, Duels, Wins, Sponklers, GunSkins, TournamentsWon, Guns)

/// One of the player's statistics.
struct StatsEntry {
    // Looked up at each call instead of being stored with the entry.
    std::string Title() const;

    StatsKeys key;
    // Already formatted as text, so that counts and the rank fit the same row.
    std::string value;
};

/// Shows one statistic with its picture.
class ProfileStatsEntryField final : public Component {
public:
    void SetData(const StatsEntry& entry);

private:
    Ref<Label> fieldEntryTitle;
    Ref<Label> fieldEntryValue;
    Ref<Image> icon;
    Ref<SpriteResourceLibraryAsset> iconLibrary;

    REFLECT(ProfileStatsEntryField, Component, fieldEntryTitle, fieldEntryValue, icon, iconLibrary)
};

/// Lends the profile card its rows.
class StatsEntryPool final : public Pools::ComponentPool<ProfileStatsEntryField> {};

/// The player's card: name, flag, crown and rank, and the statistics.
class MenuSectionSettingsProfileView final : public AbstractPresenterView {
public:
    // Takes the whole list each time; entry i goes to row i.
    void Refresh(const std::vector<StatsEntry>& entries);
    // The crown level is derived from the amount of crowns, and isn't that amount.
    void UpdateFields(const ProfileProgressData& profile, int crownLevel);

private:
    Ref<StatsEntryPool> itemPool;
    Ref<Object> container;
    // Holds the flags, by country code.
    Ref<SpriteResourceLibraryAsset> spriteLibrary;
    // Holds the rank badges, by the rank's name.
    Ref<SpriteResourceLibraryAsset> badgeLibrary;
    Ref<Label> fieldPlayerName;
    Ref<Label> fieldCrownsCollected;
    Ref<Label> fieldTopPercentage;
    Ref<Label> fieldHeaderRank;
    Ref<Image> flagImage;
    Ref<Image> badgeImage;
    // Active for every rank but Rank0, for which the replacement group below takes its place.
    Ref<Object> topPercentageGroup;
    Ref<Object> topPercentageReplacementGroup;

    // The rows in use, which come from itemPool.
    std::vector<Ref<ProfileStatsEntryField>> items;

    REFLECT(MenuSectionSettingsProfileView, AbstractPresenterView, itemPool, container, spriteLibrary, badgeLibrary,
            fieldPlayerName, fieldCrownsCollected, fieldTopPercentage, fieldHeaderRank, flagImage, badgeImage,
            topPercentageGroup, topPercentageReplacementGroup)
};

/// Fills the player's card, and saves what the name dialog answers.
class MenuSectionSettingsProfilePresenter final : public MenuSectionPresenter<MenuSectionSettingsProfileView> {
public:
    MenuSectionSettingsProfilePresenter(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables);

    void Refresh() override;

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    std::vector<StatsEntry> Stats() const;
    Routine ChangeName();

    Ref<IPlayerProgress> progress;
    Ref<Unlockables> unlockables;
    // True from the opening of the name dialog until it has closed; meanwhile further requests to
    // change the name are ignored.
    bool isChangingName = false;
};

}  // namespace Brennik::Tolvik
