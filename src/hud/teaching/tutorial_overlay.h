#pragma once

#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

ENUMERATION(UITutorialMode, None, HideHandheld, ShowHandheld, HideHints, ShowHints, HideAim, ShowAim, HideShoot,
            ShowShoot, ShowContinue)

/// The moving pictures of the controls, all of which its animator runs.
class GameplayTutorialPresenterView final : public AbstractPresenterView {
public:
    void Trigger(UITutorialMode state);
};

/// Shows and hides the pictures as the tutorial's lessons need them.
class GameplayTutorialPresenter final : public AbstractAutoPresenter<GameplayTutorialPresenterView> {
public:
    GameplayTutorialPresenter() : AbstractAutoPresenter(typeid(GameplayTutorialPresenter)) {}

    void Trigger(UITutorialMode state) {
        if (view) view->Trigger(state);
    }
};

}  // namespace Brennik::Tolvik
