#pragma once

#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The cover behind which a game mode changes its scenery.
class TransitionPresenterView final : public AbstractPresenterView {
protected:
    void OnVisibilityChanged(bool isVisible) override;
};

/// Shows and hides the cover.
class TransitionPresenter final : public AbstractAutoPresenter<TransitionPresenterView> {
public:
    TransitionPresenter() : AbstractAutoPresenter(typeid(TransitionPresenter)) {}
};

}  // namespace Brennik::Tolvik
