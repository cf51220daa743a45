/*
 * Rebuilds a bar's buttons from a list of sections and keeps the selected one marked. A button's
 * key is its place in the row, which Focus compares with the selected index. That index outlives a
 * rebuild, so Refresh ends by applying it to the new buttons.
 */
#include "menus/navigation/button_row.h"

namespace Brennik::Tolvik {

void ContextButtonWidget::Refresh(MenuSections sections, const SpriteResourceLibraryAsset& icons) {
    for (const Ref<UIButtonWidget>& button : std::exchange(buttons, {})) {
        // It lives until the frame ends, and must not push the new ones aside meanwhile.
        button->Owner()->SetActive(false);
        Destroy(button->Owner());
    }

    // Keys are handed out after this, so a key matches the section's index only while hidden ones
    // come last.
    std::erase_if(sections, [](const auto& section) { return section->IsHidden(); });
    if (sections.size() < 2) return;

    for (const auto& section : sections) {
        const std::string name(NameOf(section->Identifier()));
        // The list is empty only on the first pass, so only key 0 can get the override.
        const bool isOverridden = buttons.empty() && buttonTemplateOverride;
        const auto button =
            Instantiate<UIButtonWidget>(isOverridden ? buttonTemplateOverride : buttonTemplate, Owner());
        button->Owner()->SetName(name);
        button->SetKey(int(buttons.size()));
        button->SetUnlocked(!section->IsLocked());
        button->OnInteract.Add(this, &ContextButtonWidget::Recieve);
        if (const auto iconButton = button.As<MainMenuIconButton>()) iconButton->SetIcon(icons.Get(name));
        buttons.push_back(button);
    }
    Focus(selectedIndex);
}

void ContextButtonWidget::Focus(int index) {
    selectedIndex = index;
    for (const Ref<UIButtonWidget>& button : buttons) {
        // SetSelected(false) makes a button interactable, which would let a locked one be pressed.
        if (button->IsUnlocked()) button->SetSelected(button->Key() == index);
    }
}

Ref<UIButtonWidget> ContextButtonWidget::GetButtonByIndex(int index) const {
    return index >= 0 && index < std::ssize(buttons) ? buttons[index] : nullptr;
}

REGISTER(ContextButtonWidget)

}  // namespace Brennik::Tolvik
