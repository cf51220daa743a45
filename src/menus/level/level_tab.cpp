/*
 * Puts the level tab's sections together and grants what the star bar unlocks. Build makes the
 * star bar, countdown and level-up once and then calls ForceBuildSections, which wraps them around
 * newly made cards and can run again later. The star bar's events lead back here: OnUnlock grants
 * a reward, and OnRebuild makes the cards anew and opens the star bar again.
 */
#include "menus/level/level_tab.h"

#include "menus/navigation/ui_facade.h"
#include "progression/campaign/unlockables.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

void MenuSectionLevel::Build() {
    // Unlike the cards, these three survive a rebuild, so the star bar keeps its subscribers and
    // still knows that its first scroll has been played.
    sectionStarbar = std::make_shared<MenuSectionStarbarPresenter>();
    sectionStarbar->OnUnlock.Add(this, &MenuSectionLevel::OnUnlockReward);
    sectionStarbar->OnRebuild.Add(this, &MenuSectionLevel::OnRebuild);
    sectionTimerCountdown = std::make_shared<MenuSectionTimerCountdownPresenter>();
    sectionLevelUp = std::make_shared<MenuSectionLevelUpPresenter>();
    ForceBuildSections();
}

void MenuSectionLevel::ForceBuildSections() {
    const std::shared_ptr<LevelProgressData> record = progress->CurrentLevel();
    // Without a level the loop below makes no cards, and the star bar returns early from Refresh
    // and OpenSequence.
    const Ref<SponklerLevelAsset> level = unlockables->GetLevelByIdentifier(record->Identifier());
    sectionStarbar->SetResources(level, progress, unlockables->Levels());
    sectionTimerCountdown->SetResources(record);

    sections = {sectionStarbar};
    // The first game is open even if the record counts none: 0 gives 1, so index 0 is open and the
    // rest are locked.
    const int openCards = std::max(1, record->UnlockedGameModes());
    for (int index = 0; level && index < std::ssize(record->GameModes().All()); ++index) {
        const Ref<SponklerGameModeAsset> gameMode = level->GetGameModeByIndex(index);
        // A skipped index still counts towards openCards. With 2 open and no asset at index 1, the
        // card at index 2 is locked.
        if (!gameMode) continue;
        const GameModeCard card{record->GameModes().GetGameModeByIndex(index), index >= openCards,
                                [this](Section section, const std::string& id) { OnPlayGameMode(section, id); }};
        if (const auto section = CreateSectionFromGameMode(gameMode->Mode(), card)) sections.push_back(section);
    }
    sections.push_back(sectionTimerCountdown);
    sections.push_back(sectionLevelUp);
}

std::shared_ptr<IMenuSection> MenuSectionLevel::CreateSectionFromGameMode(GameMode mode, GameModeCard card) const {
    const auto skillshot = [&](Section section) {
        return std::make_shared<MenuSectionSkillshotPresenter>(section, card);
    };
    switch (mode) {
        case GameMode::Tournament: return std::make_shared<MenuSectionTournamentPresenter>(card, progress);
        case GameMode::SkillShot: return skillshot(Section::Skillshot);
        case GameMode::SuperSkillshot: return skillshot(Section::SuperSkillshot);
        case GameMode::FunSkillshot: return skillshot(Section::FunSkillshot);
        default: return nullptr;
    }
}

void MenuSectionLevel::OnUnlockReward(Ref<SponklerUnlockAsset> unlock) {
    // Grant has no branch for a bundle, so its parts are handed over one by one.
    for (const Ref<SponklerUnlockAsset>& part : unlock->Parts()) Grant(part);
    // Arenas, weapons and cards follow from the stars seen.
    unlockables->Refresh(*progress->CurrentLevel());
}

// Rewards with a value are told apart by asset class, the trophy and the timer by their type. A
// kind that matches no branch grants nothing here.
void MenuSectionLevel::Grant(Ref<SponklerUnlockAsset> unlock) {
    if (const auto character = unlock.As<SponklerUnlockableSponklerAsset>()) {
        progress->Collectables()->UnlockSponkler(character->Value());
        // A new character replaces the player's current choice at once.
        progress->Collectables()->SelectSponkler(character->Value());
    } else if (const auto coins = unlock.As<SponklerUnlockableCoinAsset>()) {
        progress->Consumable()->Collect(ConsumableTypes::Coins, coins->Value());
    } else if (const auto medkits = unlock.As<SponklerUnlockableMedkitAsset>()) {
        progress->Consumable()->Collect(ConsumableTypes::Medkits, medkits->Value());
    } else if (unlock->GetUnlockableType() == UnlockableType::Trophy) {
        progress->Collectables()->Collect(CollectableTypes::Trophies, 1);
    } else if (unlock->GetUnlockableType() == UnlockableType::Timer) {
        progress->CurrentLevel()->StartDeadline();
        Log::Info("deadlineTime: {}", WallClock::Format(progress->CurrentLevel()->Deadline()));
        UIFacade::Queue(Section::TimerCountdown);
    }
}

void MenuSectionLevel::OnRebuild() {
    // The new cards must be in place before the star bar opens, because its opening goes on with
    // the unlocks still queued.
    ForceBuildSections();
    UIFacade::Navigate(Section::Starbar);
}

}  // namespace Brennik::Tolvik
