#pragma once

#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "menus/navigation/menu_section.h"

namespace Brennik::Tolvik {

/// Where a section stands in the menu's tree.
struct UIDeepLink {
    int MainMenu = 0;
    int SubMenu = 0;  // 0 for a tab as well as for its first screen

    bool operator==(const UIDeepLink&) const = default;
};

/// Finds sections in the tree, each tab before its screens, and announces the way to them.
class SectionNavigator {
public:
    const MenuSections& Sections() const { return sections; }
    void SetSections(MenuSections value) { sections = std::move(value); }

    std::optional<UIDeepLink> GetDeepLinkByIdentifier(Section key) const;
    /// The first tab when no section is of that type.
    template <class T>
    UIDeepLink GetDeepLinkByType() const {
        return Find(Is<T>).link.value_or(UIDeepLink{});
    }

    /// None when no section is of that type.
    template <class T>
    std::shared_ptr<T> GetSection() const {
        return std::dynamic_pointer_cast<T>(Find(Is<T>).section);
    }

    /// The pair of the last navigation.
    int MainIndex() const { return mainIndex; }
    void SetMainIndex(int value) { mainIndex = value; }
    int SubIndex() const { return subIndex; }
    void SetSubIndex(int value) { subIndex = value; }

    void Navigate(int main, int sub);
    /// Nothing for a section that isn't in the tree.
    void Navigate(Section key);
    template <class T>
    void Navigate() {
        const UIDeepLink link = GetDeepLinkByType<T>();
        Navigate(link.MainMenu, link.SubMenu);
    }

    Event<int, int> OnNavigate;

private:
    struct Match {
        std::shared_ptr<IMenuSection> section;
        std::optional<UIDeepLink> link;
    };

    template <class T>
    static bool Is(IMenuSection& section) {
        return dynamic_cast<T*>(&section) != nullptr;
    }
    Match Find(const std::function<bool(IMenuSection&)>& test) const;

    MenuSections sections;
    int mainIndex = 0;
    int subIndex = 0;
};

}  // namespace Brennik::Tolvik
