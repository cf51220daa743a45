/*
 * Keeps the state of a bar's buttons and paints it. The base class stores a flag, sets whether the
 * button can be pressed and calls a hook, in which a tab picks its colours. Both setters overwrite
 * the same things and the later call wins, so SetUnlocked belongs before SetSelected.
 */
#include "menus/navigation/section_buttons.h"

namespace Brennik::Tolvik {

void UIButtonWidget::SetSelected(bool value) {
    isSelected = value;
    SetInteractable(!value);
    OnSelected(value);
}

void UIButtonWidget::SetUnlocked(bool value) {
    isUnlocked = value;
    SetInteractable(value);
    OnUnlocked(value);
}

void MainMenuButton::OnWidgetEnable() {
    selectedColor->Subscribe(this, [this](const Color& color) {
        // A locked or unselected tab wears another colour, which a change of this one must not
        // overwrite.
        if (IsUnlocked() && IsSelected()) SetColor(color);
    });
}

void MainMenuButton::OnSelected(bool value) {
    SetColor((value ? selectedColor : defaultColor)->Value());
    plateImage->SetColor((value ? plateSelectedColor : plateDefaultColor)->Value());
}

void MainMenuButton::OnUnlocked(bool value) {
    // Unlocking paints the default colour even on a selected tab, until SetSelected runs again.
    SetColor((value ? defaultColor : disabledColor)->Value());
    plateImage->SetColor((value ? plateDefaultColor : plateDisabledColor)->Value());
    if (padlock) padlock->SetActive(!value);
}

void MainMenuIconButton::SetIcon(Ref<Sprite> sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    icon->SetNativeSize();
    icon->SetEnabled(bool(sprite));
}

void MainMenuIconButton::SetColor(Color color) {
    if (icon) icon->SetColor(color);
}

void MainMenuTextButton::SetText(std::string text) {
    if (field) field->SetText(std::move(text));
}

void MainMenuTextButton::SetColor(Color color) {
    if (field) field->SetColor(color);
}

REGISTER(MainMenuIconButton)
REGISTER(MainMenuTextButton)
REGISTER(SubMenuButton)

}  // namespace Brennik::Tolvik
