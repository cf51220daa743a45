#pragma once

#include "menus/navigation/section_presenter.h"
#include "menus/settings/choices.h"
#include "platform/quality/quality_settings.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// One card for each quality level, under the name of the one in force.
class MenuSectionSettingsQualityView final : public AbstractChoicesView {
public:
    void Refresh(int selectedLevel, int levelCount);

private:
    Ref<Label> fieldHeader;

    REFLECT(MenuSectionSettingsQualityView, AbstractChoicesView, fieldHeader)
};

/// Applies and saves the quality level that the player picks.
class MenuSectionSettingsQualityPresenter final : public MenuSectionPresenter<MenuSectionSettingsQualityView, int> {
public:
    MenuSectionSettingsQualityPresenter(Ref<IPlayerProgress> progress, Ref<Quality::ExtraQualitySettings> quality);

    void Refresh() override;
    void SelectQualityByIndex(int index);

private:
    void OnPresenterBroadcast(int index) override { SelectQualityByIndex(index); }

    Ref<IPlayerProgress> progress;
    Ref<Quality::ExtraQualitySettings> quality;
};

}  // namespace Brennik::Tolvik
