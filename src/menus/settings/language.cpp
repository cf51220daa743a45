/*
 * Offers the languages as cards and switches the game to the one picked. The presenter takes its
 * list of languages once, when it is constructed, and card indexes refer to that list both when a
 * pick comes in and when the current language is marked.
 */
#include "menus/settings/language.h"

#include "common/event_hubs.h"

namespace Brennik::Tolvik {

void MenuSectionSettingsLanguageView::SetLanguages(const std::vector<GameLocalization::Language>& languages) {
    std::vector<Choice> choices;
    // The language code doubles as the key of the card's picture.
    for (const auto& [name, code] : languages) choices.push_back({name, code});
    SetChoices(choices);
}

MenuSectionSettingsLanguagePresenter::MenuSectionSettingsLanguagePresenter()
    : MenuSectionPresenter(Section::SettingsLanguage, typeid(MenuSectionSettingsLanguagePresenter)) {
    if (view) view->SetLanguages(languages);
}

// The index is one of its own list, because a server may since have changed the languages on offer.
void MenuSectionSettingsLanguagePresenter::Refresh() {
    // A code that isn't in the list gives the list's size as index: with 3 languages that is 3,
    // while the cards have 0 to 2, so none is marked.
    const auto selected =
        std::ranges::find(languages, GameLocalization::GetSelectedLanguageCode(), &GameLocalization::Language::code);
    if (view) view->SetSelected(int(selected - languages.begin()));
}

void MenuSectionSettingsLanguagePresenter::OnPresenterBroadcast(int index) {
    const std::string& code = languages.at(index).code;
    GameLocalization::SetLanguage(code);
    UIEvents::LanguageChanged(code);
    Refresh();
}

REGISTER(MenuSectionSettingsLanguageView)

}  // namespace Brennik::Tolvik
