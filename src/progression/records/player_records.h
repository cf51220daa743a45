#pragma once

#include <string>

#include "common/dynamic_content.h"
#include "common/rank.h"
#include "common/sponkler.h"
#include "engine/core/reflection.h"

// The small records of the saved progress. Their getters give a usable value whatever number the save holds.

namespace Brennik::Tolvik {

/// Who the player is to others.
class ProfileProgressData {
public:
    const std::string& Name() const { return name; }
    const std::string& Country() const { return country; }
    /// An index into the colour atlas.
    int Color() const { return std::clamp(color, 0, 255); }
    ColorMode GetColorMode() const { return IsNamed(colorMode) ? colorMode : ColorMode::Default; }
    bool HasUpdatedName() const { return hasUpdatedName; }
    bool HasUpdatedFlag() const { return hasUpdatedFlag; }
    /// Whether a change of rank waits to be shown.
    bool HasPendingRank() const { return pendingRank; }
    Rank SeenRank() const { return std::clamp(seenRank, Rank::Rank0, Rank::Rank10); }

    void SetPlayerName(std::string value) { name = std::move(value); }
    void SetPlayerCountry(std::string value) { country = std::move(value); }
    void SetColorMode(ColorMode value) { colorMode = value; }
    void SetHasUpdatedName(bool value) { hasUpdatedName = value; }
    void SetHasUpdatedFlag(bool value) { hasUpdatedFlag = value; }
    void SetHasPendingRank(bool value) { pendingRank = value; }
    void SetSeenRank(Rank rank) { seenRank = rank; }

private:
    std::string name = "YOU";
    std::string country = "00";
    int color = 0;
    ColorMode colorMode = ColorMode::Default;
    bool hasUpdatedName = false;
    bool hasUpdatedFlag = false;
    bool pendingRank = false;
    Rank seenRank = Rank::Rank0;

    REFLECT_RECORD(name, country, color, colorMode, hasUpdatedName, hasUpdatedFlag, pendingRank, seenRank)
};

/// The player's choices of sound, quality and privacy.
class SettingsProgressData {
public:
    /// Raising it has the quality chosen anew on every device.
    static constexpr int BuildQualityVersion = 1;

    /// 1 is sound on, 0 muted.
    int AudioMode() const { return audioMode == 0 ? 0 : 1; }
    void NextAudioMode() { audioMode = 1 - AudioMode(); }

    int Quality() const { return quality; }
    bool HasSelectedQuality() const { return quality >= 0; }
    bool HasCorrectQualityVersion() const { return qualityVersion == BuildQualityVersion; }
    void SetQuality(int level) {
        quality = level;
        qualityVersion = BuildQualityVersion;
    }

    bool AdsConsentGiven() const { return adsConsent; }
    void SetAdsConsent(bool consent) { adsConsent = consent; }

private:
    int audioMode = 1;
    int quality = -1;
    int qualityVersion = 0;
    bool adsConsent = true;

    REFLECT_RECORD(audioMode, quality, qualityVersion, adsConsent)
};

/// What the player brings to each duel.
class StatsProgressData {
public:
    float Health() const { return std::isfinite(health) && health > 0 ? health : FullHealth; }
    /// The health left in the opened medkit.
    float Medkit() const { return std::isfinite(medkit) && medkit > 0 ? medkit : 0; }
    void SaveMedkitValue(float value) { medkit = value; }

private:
    static constexpr float FullHealth = 100;

    float health = FullHealth;
    float medkit = float(DynamicContent::MedkitSize()) / 2;

    REFLECT_RECORD(health, medkit)
};

ENUMERATION(OnboardingState, Clean, TutorialCompleted, OnboardingCompleted)

/// How often each one-time help box has been shown.
struct OnboardingHints {
    int jump = 0;
    int fling = 0;

    void RepairCounts() {
        jump = std::max(jump, 0);
        fling = std::max(fling, 0);
    }

    REFLECT_RECORD(jump, fling)
};

/// How far a new player has been led.
class OnboardingProgressData {
public:
    OnboardingState State() const {
        return std::clamp(state, OnboardingState::Clean, OnboardingState::OnboardingCompleted);
    }
    void SetState(OnboardingState value) { state = value; }
    bool IsFirstBotTournamentCompleted() const { return isFirstBotTournamentCompleted; }
    void CompleteFirstBotTournament() { isFirstBotTournamentCompleted = true; }
    OnboardingHints& Hints() { return hints; }

private:
    OnboardingState state = OnboardingState::Clean;
    bool isFirstBotTournamentCompleted = false;
    OnboardingHints hints;

    REFLECT_RECORD(state, isFirstBotTournamentCompleted, hints)
};

}  // namespace Brennik::Tolvik
