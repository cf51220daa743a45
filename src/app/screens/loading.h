#pragma once

#include "ui/covers/loading_widget.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// Hidden; shown with its progress; or shown as a bare cover.
ENUMERATION(LoadingMode, Background, Full, Overlay)

/// The cover over a load, which lingers for a moment before it goes.
class LoadingPresenterView final : public AbstractPresenterView {
public:
    void SetProgress(float progress);
    Routine SetModeSequence(LoadingMode value);

private:
    Ref<UILoadingWidget> loadingWidget;
    LoadingMode mode = LoadingMode::Background;

    REFLECT(LoadingPresenterView, AbstractPresenterView, loadingWidget)
};

/// Covers the screen while scenes come and go. A new mode ends whatever the one before was still to do.
class LoadingPresenter final : public AbstractAutoPresenter<LoadingPresenterView> {
public:
    LoadingPresenter() : AbstractAutoPresenter(typeid(LoadingPresenter)) {}

    /// From 0 to 1.
    void SetProgress(float progress);
    /// Doesn't wait.
    void SetMode(LoadingMode value);
    /// Ends at once for the mode that it is in.
    Routine SetModeSequence(LoadingMode value);

private:
    LoadingMode mode = LoadingMode::Background;
};

}  // namespace Brennik::Tolvik
