/*
 * Makes up a ranking for scenes without a preset: one entry per rank, with point limits 150 apart
 * and interruption limits that shrink from rank to rank.
 */
#include "online/matchmaking/preset_stubs.h"

#include "engine/core/strings.h"

namespace Brennik::Tolvik {

// `limits` gets its full size up front, because the entries point into it and growth would move
// its elements.
RankingPresetStub::RankingPresetStub() : limits(ValuesOf<Rank>().size()) {
    constexpr int pointsPerRank = 150;
    const auto share = [this](int index) { return 1 - float(index) / float(limits.size()); };
    std::vector<std::string> lines;
    for (const Rank rank : ValuesOf<Rank>()) {
        const int index = int(rank);
        limits[index].interruptionTime = limits[index].interruptionFalloff = {share(index), share(index + 1)};
        rankEntries.push_back({.rank = rank, .rankPointsLimit = index * pointsPerRank, .diradLimits = &limits[index]});
        lines.push_back(fmt::format("{} {}", rank, rankEntries.back().rankPointsLimit));
    }
    Log::Warning("Using ranking preset stub with {} entries:\n{}", lines.size(), Join(lines, "\n"));
}

}  // namespace Brennik::Tolvik
