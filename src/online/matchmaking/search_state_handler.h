#pragma once

#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "online/matchmaking/matchmaking_service.h"

namespace Brennik::Tolvik {

/// The line that says why a search for opponents is taking a while.
class MatchmakingSearchStateHandler : public Component {
public:
    void OnCreate() override { OnSearchStateChanged(MatchmakingSearchState::None); }

    void Initialize(Ref<MatchmakingService> value) { SetService(value); }
    void SetService(Ref<MatchmakingService> value);
    void Cleanup() { SetService(nullptr); }

private:
    void OnSearchStateChanged(MatchmakingSearchState state);

    Ref<Label> fieldProgress;
    Ref<Group> visibilityGroup;
    Ref<MatchmakingService> service;

    REFLECT(MatchmakingSearchStateHandler, Component, fieldProgress, visibilityGroup)
};

}  // namespace Brennik::Tolvik
