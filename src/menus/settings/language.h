#pragma once

#include "menus/navigation/section_presenter.h"
#include "menus/settings/choices.h"
#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

/// One card for each language on offer.
class MenuSectionSettingsLanguageView final : public AbstractChoicesView {
public:
    void SetLanguages(const std::vector<GameLocalization::Language>& languages);
};

/// Switches at once to the language that the player picks.
class MenuSectionSettingsLanguagePresenter final : public MenuSectionPresenter<MenuSectionSettingsLanguageView, int> {
public:
    MenuSectionSettingsLanguagePresenter();

    void Refresh() override;

private:
    void OnPresenterBroadcast(int index) override;

    std::vector<GameLocalization::Language> languages = GameLocalization::GetLanguages();
};

}  // namespace Brennik::Tolvik
