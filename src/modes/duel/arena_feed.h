#pragma once

#include "progression/campaign/unlockables.h"

namespace Brennik::Tolvik {

/// The arenas that a tournament plays, one after another.
class ArenaFeed {
public:
    ArenaFeed() = default;
    /// Draws from the campaign's own list, so that the next tournament goes on where this one stops.
    explicit ArenaFeed(Ref<Unlockables> campaign) : campaign(campaign) {}
    explicit ArenaFeed(const std::vector<Template>& arenas) : arenaList(arenas) {}

    /// None when it holds no arena at all.
    Template Next() { return (campaign ? campaign->GetArenaList() : arenaList).GetAndComsumeFirst(); }

    bool UseSceneArenaOnly = false;  // the arena that the scene came with stays

private:
    Ref<Unlockables> campaign;
    PrioritizedArenaList arenaList;
};

}  // namespace Brennik::Tolvik
