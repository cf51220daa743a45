/*
 * Draws the player's profile card and runs the name dialog that can change it. Refresh gathers the
 * statistics from the progress data, has the view match its rows to them, and then fills in the
 * name, flag, crown and rank. ChangeName waits for the dialog, writes back the answers that differ
 * and refreshes the card. The view doesn't watch the progress data, so a change made elsewhere
 * shows at the next Refresh.
 */
#include "menus/settings/profile.h"

#include "engine/core/unicode.h"
#include "menus/items/pooled_items.h"
#include "menus/settings/name_dialog.h"
#include "platform/localization/formatting_utils.h"
#include "platform/names/naming_utils.h"
#include "progression/campaign/unlockables.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

using namespace GameLocalization;

std::string StatsEntry::Title() const { return GetTranslation(fmt::format("Profile/StatsEntry/{}", key)); }

void ProfileStatsEntryField::SetData(const StatsEntry& entry) {
    fieldEntryTitle->SetText(entry.Title());
    fieldEntryValue->SetText(entry.value);
    // The picture is found by the key's name, so Duels needs one called "Duels" in the library.
    icon->SetSprite(iconLibrary->Get(std::string(NameOf(entry.key))));
}

void MenuSectionSettingsProfileView::Refresh(const std::vector<StatsEntry>& entries) {
    // The loop below takes entries by row index, so there may be no more rows than entries after
    // this call.
    RebuildItems(items, entries.size(), *itemPool, container);
    for (size_t i = 0; i < items.size(); ++i) items[i]->SetData(entries[i]);
}

void MenuSectionSettingsProfileView::UpdateFields(const ProfileProgressData& profile, int crownLevel) {
    fieldPlayerName->SetText(Unicode::ToUpper(profile.Name()));
    flagImage->SetSprite(spriteLibrary->Get(CountryUtils::FixInvalidCountry(profile.Country())));
    // Catches a code that the fix lets through but that has no picture in the library.
    if (!flagImage->GetSprite()) flagImage->SetSprite(spriteLibrary->Get(std::string(CountryUtils::NoCountry)));
    fieldCrownsCollected->SetText(fmt::format("{}{}", GetSpriteSymbol(SpriteSymbols::Crown), crownLevel));

    const Rank rank = profile.SeenRank();
    fieldHeaderRank->SetText(GetRank(int(rank)));
    badgeImage->SetSprite(badgeLibrary->Get(std::string(NameOf(rank))));
    // Exactly one of the two groups is active: the replacement for Rank0, and the percentage for
    // the other ranks.
    topPercentageGroup->SetActive(rank != Rank::Rank0);
    topPercentageReplacementGroup->SetActive(rank == Rank::Rank0);
    // Rank0 shows no percentage, so none is looked up, and the label in the inactive group keeps
    // its last text.
    if (rank == Rank::Rank0) return;
    fieldTopPercentage->SetText(
        fmt::format("{} {}%", GetTranslation("Profile/Top"), DynamicContent::GetTotalPercentageForRank(int(rank))));
}

MenuSectionSettingsProfilePresenter::MenuSectionSettingsProfilePresenter(Ref<IPlayerProgress> progress,
                                                                         Ref<Unlockables> unlockables)
    : MenuSectionPresenter(Section::SettingsProfile, typeid(MenuSectionSettingsProfilePresenter)),
      progress(progress),
      unlockables(unlockables) {}

void MenuSectionSettingsProfilePresenter::Refresh() {
    if (!view) return;
    view->Refresh(Stats());
    // The card's crown shows the level that this amount reaches, whereas the statistics show the
    // amount itself.
    const int crowns = progress->Collectables()->GetValue(CollectableTypes::Crowns);
    view->UpdateFields(*progress->Profile(), CollectablesProgressData::GetCrownIndexByAmount(crowns));
}

std::vector<StatsEntry> MenuSectionSettingsProfilePresenter::Stats() const {
    const auto collectables = progress->Collectables();
    // The rows appear in this order. Tournaments won are counted by the crowns collected, so that
    // row and the card's crown level come from the same value.
    return {
        {StatsKeys::Level, std::to_string(progress->CurrentLevel()->Identifier())},
        {StatsKeys::Rank, FormattingUtils::Digits(int(progress->Profile()->SeenRank()), 2)},
        {StatsKeys::Duels, std::to_string(progress->Gameplay()->DuelsPlayed())},
        {StatsKeys::Sponklers, std::to_string(collectables->UnlockedSponklers().size())},
        {StatsKeys::GunSkins, std::to_string(collectables->CountUsableWeaponSkins())},
        {StatsKeys::TournamentsWon, std::to_string(collectables->GetValue(CollectableTypes::Crowns))},
        {StatsKeys::Guns, std::to_string(unlockables->GetWeapons().size())},
    };
}

void MenuSectionSettingsProfilePresenter::OnPresenterBroadcast(MenuSectionActions key) {
    // The dialog stops no taps while it fades, and a second opening would leave the first one's hint behind.
    if (key == MenuSectionActions::ChangeName && !isChangingName) Sequence(ChangeName());
}

Routine MenuSectionSettingsProfilePresenter::ChangeName() {
    const auto profile = progress->Profile();
    // The dialog lives as long as this routine, so its answers can still be read after it has
    // closed.
    UpdatePlayerNamePresenter dialog(profile->Name(), profile->Country());
    // Set before the wait, so that a tap while the dialog fades in already finds it true.
    isChangingName = true;
    co_await dialog.PromptSequence();
    isChangingName = false;

    // Going back, or confirming the same values, makes both tests false, and the profile isn't
    // touched. Name and country are tested apart, so a new flag alone doesn't mark the name as
    // updated.
    if (dialog.HasUpdatedName()) {
        profile->SetPlayerName(dialog.GetName());
        profile->SetHasUpdatedName(true);
    }
    if (dialog.HasUpdatedFlag()) {
        profile->SetPlayerCountry(dialog.GetCountry());
        profile->SetHasUpdatedFlag(true);
    }
    Refresh();
}

REGISTER(ProfileStatsEntryField)
REGISTER(StatsEntryPool)
REGISTER(MenuSectionSettingsProfileView)

}  // namespace Brennik::Tolvik
