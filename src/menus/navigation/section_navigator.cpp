/*
 * Searches the two levels of the menu's tree and announces a place in it as a pair of indices.
 * Every lookup goes through Find, where the first match wins. Navigate stores the pair before it
 * fires the event, so listeners already read the new one.
 */
#include "menus/navigation/section_navigator.h"

namespace Brennik::Tolvik {

std::optional<UIDeepLink> SectionNavigator::GetDeepLinkByIdentifier(Section key) const {
    return Find([key](const IMenuSection& section) { return section.Identifier() == key; }).link;
}

void SectionNavigator::Navigate(int main, int sub) {
    mainIndex = main;
    subIndex = sub;
    OnNavigate(main, sub);
}

void SectionNavigator::Navigate(Section key) {
    if (const auto link = GetDeepLinkByIdentifier(key)) Navigate(link->MainMenu, link->SubMenu);
}

SectionNavigator::Match SectionNavigator::Find(const std::function<bool(IMenuSection&)>& test) const {
    for (int tab = 0; tab < std::ssize(sections); ++tab) {
        if (test(*sections[tab])) return {sections[tab], UIDeepLink{tab, 0}};
        const MenuSections screens = sections[tab]->Sections();
        for (int screen = 0; screen < std::ssize(screens); ++screen) {
            // The third screen of the first tab gives {0, 2}; that tab itself gives {0, 0}.
            if (test(*screens[screen])) return {screens[screen], UIDeepLink{tab, screen}};
        }
    }
    return {};
}

}  // namespace Brennik::Tolvik
