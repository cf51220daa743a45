#pragma once

#include "framework/pools/component_pool.h"
#include "modes/skillshot/screens/mission_hud.h"

namespace Brennik::Engine {
class Image;
}

namespace Brennik::Tolvik {

/// One star group as a row: its stars, what they ask for, and whether that was met.
class MissionResultItemWidget final : public AbstractUIWidget {
public:
    void SetVisibleStars(int value);
    void SetConditions(const std::vector<MissionCondition>& conditions, bool isMet);

private:
    std::vector<Ref<Image>> starImages;
    Ref<MissionProgressItemWidget> targets;
    Ref<MissionProgressItemWidget> points;
    Ref<MissionProgressItemWidget> bullets;
    Ref<MissionProgressItemWidget> time;
    Ref<Object> tick;

    REFLECT(MissionResultItemWidget, AbstractUIWidget, starImages, targets, points, bullets, time, tick)
};

/// Lends out the rows.
class MissionResultItemWidgetPool final : public Pools::ComponentPool<MissionResultItemWidget> {};

/// Which stars a mission has earned, shown between missions until the player taps.
class SkeetMissionResultPresenterView final : public AbstractPresenterView {
public:
    void SetMissionStarResources(const std::vector<MissionConditionGroup>& source, const std::vector<bool>& validation);
    Routine ShowMissionResult(int starsCollected, int starsTotal, int mission, int missionsTotal);

private:
    void Rebuild(size_t count);
    void DealRows();

    Ref<Label> fieldTitle;
    Ref<Object> container;
    Ref<MissionResultItemWidgetPool> pool;
    std::vector<Ref<MissionResultItemWidget>> items;

    REFLECT(SkeetMissionResultPresenterView, AbstractPresenterView, fieldTitle, container, pool)
};

/// Drives the overlay between missions. Without a view it does nothing.
class SkeetMissionResultPresenter final : public AbstractAutoPresenter<SkeetMissionResultPresenterView> {
public:
    SkeetMissionResultPresenter() : AbstractAutoPresenter(typeid(SkeetMissionResultPresenter)) {}

    /// `validation` tells for each group whether it was met.
    void SetMissionStarResources(const std::vector<MissionConditionGroup>& source,
                                 const std::vector<bool>& validation) {
        if (view) view->SetMissionStarResources(source, validation);
    }

    Routine ShowMissionResult(int starsCollected, int starsTotal, int mission, int missionsTotal) {
        return view ? view->ShowMissionResult(starsCollected, starsTotal, mission, missionsTotal) : Routine();
    }
};

}  // namespace Brennik::Tolvik
