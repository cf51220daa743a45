#pragma once

#include <memory>
#include <vector>

#include "framework/assets/resource_library.h"
#include "progression/records/collectables_progress.h"
#include "progression/records/player_records.h"

namespace Brennik::Tolvik {

/// The roster as the character screens see it: who is owned, who can still be bought and for how much.
class SponklerCharacterProgressHandler {
public:
    SponklerCharacterProgressHandler(std::shared_ptr<CollectablesProgressData> collectablesProgress,
                                     std::shared_ptr<ProfileProgressData> profileProgress);

    static const std::vector<Sponkler>& All() { return Sponklers::All(); }
    /// Those that are never sold and don't raise the price.
    static const std::vector<Sponkler>& Untouchable();

    /// As of the last `RefreshUnlocked`.
    const std::vector<Sponkler>& Unlocked() const { return unlocked; }
    void RefreshUnlocked() { unlocked = collectables->UnlockedSponklers(); }
    bool IsUnlocked(Sponkler sponkler) const;
    /// Makes it owned and selected.
    void Unlock(Sponkler sponkler);

    std::vector<Sponkler> Unlockable() const;
    /// `Default` when none is left.
    Sponkler GetRandomUnlockable() const;
    /// The price of the next one, in coins.
    int AccumulatedPrice() const;

    Sponkler Selected() const { return collectables->SelectedSponkler(); }
    void Select(Sponkler sponkler) { collectables->SelectSponkler(sponkler); }
    /// The selected one's neighbours among the owned, wrapping round.
    Sponkler Previous() const;
    Sponkler Next() const;

    ColorMode AppliedColorMode() const { return profile->GetColorMode(); }
    ColorMode DisplayedColorMode() const { return displayedColorMode; }
    void SetDisplayedColorMode(ColorMode mode) { displayedColorMode = mode; }

private:
    std::shared_ptr<CollectablesProgressData> collectables;
    std::shared_ptr<ProfileProgressData> profile;
    std::vector<Sponkler> unlocked;
    ColorMode displayedColorMode = ColorMode::Default;
};

/// Each character's colour in the menus.
class SponklerColorLibraryAsset final : public ResourceLibraryAsset<Sponkler, Color> {};

}  // namespace Brennik::Tolvik
