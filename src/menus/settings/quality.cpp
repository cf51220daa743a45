/*
 * Fills the quality page with one choice per level and acts on the pick. A picked index reaches
 * the presenter as a broadcast, is applied and stored, and the page is then rebuilt from the
 * current level.
 */
#include "menus/settings/quality.h"

#include "platform/localization/game_localization.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

namespace {

std::string GetQualityLocalizationByIndex(int index) {
    return GameLocalization::GetTranslation(fmt::format("Menu/Settings/Quality/{}", index));
}

}  // namespace

// The value of a choice is its index as text, so three levels give "0", "1" and "2"; a
// `levelCount` of 0 gives an empty list.
void MenuSectionSettingsQualityView::Refresh(int selectedLevel, int levelCount) {
    std::vector<Choice> choices;
    for (int i = 0; i < levelCount; ++i) choices.push_back({GetQualityLocalizationByIndex(i), std::to_string(i)});
    SetChoices(choices);
    SetSelected(selectedLevel);
    fieldHeader->SetText(GetQualityLocalizationByIndex(selectedLevel));
}

MenuSectionSettingsQualityPresenter::MenuSectionSettingsQualityPresenter(Ref<IPlayerProgress> progress,
                                                                         Ref<Quality::ExtraQualitySettings> quality)
    : MenuSectionPresenter(Section::SettingsQuality, typeid(MenuSectionSettingsQualityPresenter)),
      progress(progress),
      quality(quality) {}

void MenuSectionSettingsQualityPresenter::Refresh() {
    const Quality::QualityLevels& levels = Quality::QualityLevels::Get();
    if (view) view->Refresh(levels.Current(), int(levels.All().size()));
}

// `Refresh` asks `QualityLevels` for the current level instead of taking `index`, so the change
// has to come first.
void MenuSectionSettingsQualityPresenter::SelectQualityByIndex(int index) {
    Quality::QualitySettingsHelper::ChangeQualitySettings(index, quality);
    progress->Settings()->SetQuality(index);
    Refresh();
}

REGISTER(MenuSectionSettingsQualityView)

}  // namespace Brennik::Tolvik
