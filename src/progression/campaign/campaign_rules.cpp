/*
 * Gathers broken campaign rules as sentences instead of stopping at the first. Each listed level
 * is resolved to its full content, held to the rules for a single level, and then searched for its
 * weapons and characters, which feed two rules that span the campaign. Bundles are flattened into
 * their parts first, so a weapon inside a bundle counts like one that stands alone. The same list
 * of mistakes is passed by reference through each step, so sentences come out in campaign order,
 * with the campaign-wide ones last.
 */
#include "progression/campaign/campaign_rules.h"

#include <set>

#include "common/dynamic_content.h"
#include "engine/core/strings.h"
#include "engine/scene/component.h"
#include "progression/campaign/unlockables.h"

namespace Brennik::Tolvik {

namespace {

using enum UnlockableType;

/// One thing that a level gives, alone or as a part of a bundle.
struct Reward {
    int stars;
    UnlockableType type;
    Ref<SponklerUnlockAsset> asset;
};

// Keeps the order of Unlocks(), which the card and weapon order checks rely on. A bundle of a
// Weapon and a Medkit at star 6 becomes two rewards, both with 6 stars; a bundle inside a bundle
// isn't opened further. Entries without an asset are left out here and reported by CheckPositions.
std::vector<Reward> RewardsOf(const SponklerLevelAsset& level) {
    std::vector<Reward> rewards;
    for (const SponklerUnlockAssetData& entry : level.Unlocks()) {
        if (!entry.IsValid()) continue;
        for (const auto& part : entry.asset->Parts()) rewards.push_back({entry.stars, part->GetUnlockableType(), part});
    }
    return rewards;
}

/// Holds one level to the rules.
class LevelCheck {
public:
    // Keeps references to the level and the list of mistakes, so both must outlive the check.
    LevelCheck(const SponklerLevelAsset& level, int number, std::vector<std::string>& mistakes)
        : level(level), number(number), rewards(RewardsOf(level)), mistakes(mistakes) {}

    void Run(bool isLast) {
        Require(level.Identifier() == number, "its identifier must be its place in the campaign");
        // Level 1 is excused, since no level comes before it.
        Require(number == 1 || !level.Thumbnails().empty(), "it needs a thumbnail for the level before it to show");
        CheckCards();
        CheckCardsOpen();
        CheckPositions();
        CheckRewards();
        CheckTimer(isLast);
        if (number == 1) CheckFirstLevel();
    }

private:
    // Returns `holds`, so a caller can stop where its next step depends on the rule. The text is
    // built before the call even when the rule holds, so its arguments must be valid in either
    // case.
    bool Require(bool holds, std::string_view rule) {
        if (!holds) mistakes.push_back(fmt::format("level {}: {}", number, rule));
        return holds;
    }

    bool Has(UnlockableType type, int stars) const {
        return std::ranges::any_of(rewards,
                                   [=](const Reward& reward) { return reward.type == type && reward.stars == stars; });
    }

    void CheckCards() {
        Require(level.GameModeCount() > 0, "it needs a game mode");
        std::set<std::string> identifiers;
        int stars = 0;
        for (const auto& mode : level.Modes()) {
            stars += mode->Stars();
            // An empty identifier is refused before it reaches the set; for a duplicate, insert
            // gives false as its second value.
            Require(!mode->Identifier().empty() && identifiers.insert(mode->Identifier()).second,
                    "each game mode needs an identifier of its own");
            const auto mission = mode.As<SponklerMissionAsset>();
            // Works both ways: a mission asset must not have the Tournament mode, and any other
            // asset must have it. Tutorial fits neither.
            Require(bool(mission) == (mode->Mode() != GameMode::Tournament) && mode->Mode() != GameMode::Tutorial,
                    fmt::format("the type of '{}' doesn't fit its mode", mode->Identifier()));
            Require(!mission || (mission->GetWeaponCase() && !mission->MissionLevels().empty()),
                    fmt::format("the mission '{}' needs a weapon and mission levels", mode->Identifier()));
        }
        // Cards worth 50 and 30 need a totalStars of 80.
        Require(level.TotalStars() == stars, fmt::format("totalStars must be {}, the sum of its game modes", stars));
    }

    // The first card is always open, so the first game-mode unlock opens nothing.
    void CheckCardsOpen() {
        std::vector<int> positions;
        // The unlocks are sorted by star, so positions[1] is the star that opens the second card.
        for (const Reward& reward : rewards) {
            if (IsGameModeUnlock(reward.type)) positions.push_back(reward.stars);
        }
        // Equal counts also keep positions[card] in range below.
        if (!Require(int(positions.size()) == level.GameModeCount(), "it needs one game-mode unlock for each card"))
            return;
        int reachable = 0;
        for (int card = 1; card < level.GameModeCount(); ++card) {
            // Counts only the cards before this one. After a first card worth 50, the second may
            // open at star 50 but not at 51.
            reachable += level.Modes()[card - 1]->Stars();
            Require(positions[card] <= reachable,
                    fmt::format("the card at star {} is out of reach: those before it give {}", positions[card],
                                reachable));
        }
    }

    void CheckPositions() {
        for (const SponklerUnlockAssetData& entry : level.Unlocks()) {
            Require(entry.stars >= 0 && entry.stars <= level.TotalStars(),
                    fmt::format("star {} is off the star bar", entry.stars));
            // The lookup gives the first entry at a star, so a second one there has another
            // address and fails. This needs the loop to go by reference, not by copy. Star 0 may
            // hold several.
            Require(entry.stars == 0 || &entry == level.GetUnlockAtStarPosition(entry.stars),
                    fmt::format("star {} holds more than one unlock", entry.stars));
            // The checks below go through the asset, so an empty entry must stop here.
            if (!Require(entry.IsValid(), fmt::format("the unlock at star {} is empty", entry.stars))) continue;
            Require(bool(entry.asset->Thumbnail()),
                    fmt::format("the unlock at star {} needs a thumbnail", entry.stars));
            if (entry.asset->GetUnlockableType() == Bundle) CheckBundle(entry);
        }
        Require(Has(Trophy, level.TotalStars()), "its last star must hold a Trophy");
    }

    void CheckBundle(const SponklerUnlockAssetData& entry) {
        const auto parts = entry.asset->Parts();
        // Parts() drops empty slots, so a bundle with one slot filled counts as one part.
        Require(parts.size() == 2, fmt::format("the bundle at star {} must have two parts", entry.stars));
        for (const auto& part : parts) {
            const UnlockableType type = part->GetUnlockableType();
            Require(!IsGameModeUnlock(type) && type != Timer && type != Trophy && type != Bundle,
                    fmt::format("a bundle can't hold a {}", type));
        }
    }

    void CheckRewards() {
        for (const auto& [stars, type, asset] : rewards) {
            // Unlockables applies entries from star 0 when it sets its initial state, which is
            // enough for arenas, weapons and cards. The other types need a star above 0.
            const bool needsNoReveal = type == Arena || type == Weapon || IsGameModeUnlock(type);
            Require(stars > 0 || needsNoReveal, fmt::format("a {} at star 0 is never granted", type));
            // The cast gives null for other kinds of unlock, which then pass.
            const auto weapon = asset.As<SponklerUnlockableWeaponAsset>();
            Require(!weapon || weapon->Value(), fmt::format("the unlock at star {} names no weapon", stars));
        }
    }

    void CheckTimer(bool isLast) {
        const auto timers = std::ranges::count(rewards, Timer, &Reward::type);
        // The last level may go without a Timer, but if it has any, the rules below hold for it
        // too.
        if (isLast && timers == 0) return;
        if (!Require(timers == 1, "it needs one Timer, the only way to the next level")) return;
        // Exactly one Timer is known to exist here, so the search can't come up empty.
        const int timerStars = std::ranges::find(rewards, Timer, &Reward::type)->stars;
        for (const Reward& reward : rewards) {
            // Sharing the Timer's star is already too late: with the Timer at 40, a Weapon at 39
            // passes and one at 40 fails, while coins may come at 45.
            Require(reward.stars < timerStars || (reward.type != Weapon && !IsGameModeUnlock(reward.type)),
                    fmt::format("the {} behind the Timer can be missed for good", reward.type));
        }
    }

    void CheckFirstLevel() {
        Require(Has(Weapon, 0) && Has(Arena, 0), "it needs a Weapon and an Arena at star 0");
        const auto first = level.GetGameModeByIndex(0);
        // `first` is null when the level has no cards, so it is tested before it is used.
        Require(
            first && first->Mode() == GameMode::Tournament && first->Stars() >= DynamicContent::StarsNeededForFreedom,
            "its first card must be a tournament with enough stars to end the onboarding");
        // Counts entries, not parts, so a bundle is one unlock here.
        Require(level.GetUnlocksWithOffsetUntilStar(1, level.TotalStars()).size() >= 2,
                "it needs two unlocks above star 0");
        Require(level.GetNextUnlockableInRange(1, DynamicContent::StarsNeededForFreedom) != nullptr,
                "it needs an unlock at star 1 or 2 for the first hint");
    }

    const SponklerLevelAsset& level;
    int number;
    std::vector<Reward> rewards;
    std::vector<std::string>& mistakes;
};

/// The level itself, or for one that is loaded on the way, its resource, which must agree with what stands in for it.
Ref<SponklerLevelAsset> WholeLevel(const Ref<SponklerLevelAsset>& listed, int number,
                                   std::vector<std::string>& mistakes) {
    // Gives null after adding a mistake, and the caller then skips the level.
    const auto proxy = listed.As<SponklerLevelAssetProxy>();
    if (!proxy) return listed;
    const auto fail = [&](std::string_view rule) {
        mistakes.push_back(fmt::format("level {}: {}", number, rule));
        return nullptr;
    };
    Ref<SponklerLevelAsset> level;
    try {
        // Loads the resource directly, since the proxy's own Load() only logs a failure and would
        // leave no message to report.
        level = LoadResource<SponklerLevelAsset>(proxy->ResourceName());
    } catch (const ContentError& error) {
        return fail(error.what());
    }
    // Load() never copies identifier, totalStars and color, so the proxy's own values stay in use
    // and must match from the start.
    if (level->Identifier() != proxy->Identifier() || level->TotalStars() != proxy->TotalStars() ||
        level->GetColor() != proxy->GetColor() || level->Thumbnails() != proxy->Thumbnails()) {
        return fail(fmt::format("its identifier, totalStars, color and thumbnails must be those of '{}'",
                                proxy->ResourceName()));
    }
    for (const Reward& reward : RewardsOf(*level)) {
        // A proxy has no unlocks until it is loaded, so GetLevelWhereWeaponIsUnlocked would find
        // no level for such a weapon.
        if (reward.type == Weapon)
            return fail("a level loaded on the way can't unlock a weapon: the guns screen names the level of each");
    }
    return level;
}

std::string NamesOf(const std::vector<Ref<WeaponCase>>& weapons) {
    std::vector<std::string> names;
    for (const Ref<WeaponCase>& weapon : weapons) names.push_back(weapon ? weapon->Name() : "none");
    return Join(names, ", ");
}

}  // namespace

std::vector<std::string> CheckCampaign(const Unlockables& campaign, const Armory& armory) {
    std::vector<std::string> mistakes;
    std::vector<Ref<WeaponCase>> weapons;
    bool grantsLobsterJim = false;
    int number = 0;
    for (const Ref<SponklerLevelAsset>& listed : campaign.Levels()) {
        ++number;
        const Ref<SponklerLevelAsset> level = WholeLevel(listed, number, mistakes);
        // Its rewards are skipped too, so a level that fails here can also break the campaign-wide
        // rules below.
        if (!level) continue;
        LevelCheck(*level, number, mistakes).Run(number == int(campaign.Levels().size()));
        for (const Reward& reward : RewardsOf(*level)) {
            if (const auto weapon = reward.asset.As<SponklerUnlockableWeaponAsset>())
                weapons.push_back(weapon->Value());
            const auto character = reward.asset.As<SponklerUnlockableSponklerAsset>();
            if (character && character->Value() == Tolvik::Sponkler::LobsterJim) grantsLobsterJim = true;
        }
    }
    if (!grantsLobsterJim) mistakes.emplace_back("campaign: some level must grant LobsterJim, since nothing sells him");
    // Compares length, order and content at once. For an armory of A and B, the lists "B, A", "A"
    // and "A, B, B" all fail.
    if (weapons != armory.GetWeaponCases()) {
        mistakes.push_back(fmt::format("campaign: it must unlock each weapon once, in the armory's order ({}), not {}",
                                       NamesOf(armory.GetWeaponCases()), NamesOf(weapons)));
    }
    return mistakes;
}

}  // namespace Brennik::Tolvik
