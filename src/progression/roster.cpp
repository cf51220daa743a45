/*
 * Answers which characters are owned, for sale or next in line, using a cached list of the
 * unlocked ones. The selection is read from the collectables each time, but the cache is empty
 * until RefreshUnlocked runs. Unlock refreshes it itself; unlocks made directly in the
 * collectables show only after another refresh.
 */
#include "progression/roster.h"

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

namespace {

bool IsForSale(Sponkler sponkler) {
    return std::ranges::count(SponklerCharacterProgressHandler::Untouchable(), sponkler) == 0;
}

}  // namespace

REGISTER(SponklerColorLibraryAsset)

SponklerCharacterProgressHandler::SponklerCharacterProgressHandler(
    std::shared_ptr<CollectablesProgressData> collectablesProgress,
    std::shared_ptr<ProfileProgressData> profileProgress)
    : collectables(std::move(collectablesProgress)), profile(std::move(profileProgress)) {}

const std::vector<Sponkler>& SponklerCharacterProgressHandler::Untouchable() {
    static const std::vector untouchable{Sponkler::Default, Sponkler::LobsterJim, Sponkler::Dragon};
    return untouchable;
}

bool SponklerCharacterProgressHandler::IsUnlocked(Sponkler sponkler) const {
    return std::ranges::count(unlocked, sponkler) > 0;
}

void SponklerCharacterProgressHandler::Unlock(Sponkler sponkler) {
    collectables->UnlockSponkler(sponkler);
    Select(sponkler);
    RefreshUnlocked();
}

std::vector<Sponkler> SponklerCharacterProgressHandler::Unlockable() const {
    std::vector<Sponkler> unlockable = All();
    // Works on a copy, because All returns a shared constant list.
    std::erase_if(unlockable, [this](Sponkler sponkler) { return !IsForSale(sponkler) || IsUnlocked(sponkler); });
    return unlockable;
}

Sponkler SponklerCharacterProgressHandler::GetRandomUnlockable() const {
    const std::vector<Sponkler> unlockable = Unlockable();
    // Default is never for sale, so callers can tell this result from a real pick.
    return unlockable.empty() ? Sponkler::Default : Random::Pick(unlockable);
}

int SponklerCharacterProgressHandler::AccumulatedPrice() const {
    // Only characters for sale count: owning Default, Dragon and two others asks for the price at
    // 2.
    return DynamicContent::GetAccumulatedSponkerPrice(int(std::ranges::count_if(unlocked, IsForSale)));
}

Sponkler SponklerCharacterProgressHandler::Previous() const {
    if (unlocked.empty()) return Selected();
    const auto at = std::ranges::find(unlocked, Selected());
    // If the selected one isn't in the list, `at` is the end and stepping back gives the last,
    // just as wrapping from the first does.
    return at == unlocked.begin() ? unlocked.back() : *std::prev(at);
}

Sponkler SponklerCharacterProgressHandler::Next() const {
    if (unlocked.empty()) return Selected();
    const auto at = std::ranges::find(unlocked, Selected());
    // The distance is 1 at the last entry and 0 when the selected one isn't found; both give the
    // first, so the step never passes the end.
    return unlocked.end() - at <= 1 ? unlocked.front() : *std::next(at);
}

}  // namespace Brennik::Tolvik
