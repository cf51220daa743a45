#pragma once

#include "menus/navigation/menu_section.h"
#include "menus/navigation/section_buttons.h"
#include "ui/style/sprite_library.h"

namespace Brennik::Tolvik {

/// A bar's buttons, one for each section that isn't hidden. A single section needs no choosing, and gets none.
class ContextButtonWidget final : public Component, public IUIWidget, public IBroadcastReciever<int> {
public:
    /// Makes all buttons anew, each named after its section and with the icon of that name.
    void Refresh(MenuSections sections, const SpriteResourceLibraryAsset& icons);
    /// A locked button keeps its look.
    void Focus(int index);

    /// None when there is no such button.
    Ref<UIButtonWidget> GetButtonByIndex(int index) const;

private:
    Template buttonTemplateOverride;  // for the first button, if given
    Template buttonTemplate;
    std::vector<Ref<UIButtonWidget>> buttons;
    int selectedIndex = 0;

    REFLECT(ContextButtonWidget, Component, buttonTemplateOverride, buttonTemplate)
};

}  // namespace Brennik::Tolvik
