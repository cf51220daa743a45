#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/assets/custom_asset.h"
#include "ui/buttons/button_action.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// A button of a bar, whose key is its index there. The selected one can't be pressed again.
class UIButtonWidget : public IndexButtonAction, public IUIWidget {
public:
    void OnEnable() final { OnWidgetEnable(); }
    void OnDisable() final { OnWidgetDisable(); }

    bool IsSelected() const { return isSelected; }
    void SetSelected(bool value);
    bool IsUnlocked() const { return isUnlocked; }
    void SetUnlocked(bool value);

protected:
    virtual void OnSelected(bool value) = 0;
    virtual void OnUnlocked(bool value) = 0;

private:
    bool isSelected = false;
    bool isUnlocked = false;
};

/// A tab: a plate and what is on it, each in one colour when selected, one when locked and one otherwise.
class MainMenuButton : public UIButtonWidget {
public:
    void OnWidgetEnable() override;
    void OnWidgetDisable() override { selectedColor->Unsubscribe(this); }

protected:
    virtual void SetColor(Color color) = 0;

private:
    void OnSelected(bool value) override;
    void OnUnlocked(bool value) override;

    Ref<CustomColorAsset> plateSelectedColor, plateDefaultColor, plateDisabledColor;
    Ref<CustomColorAsset> selectedColor, defaultColor, disabledColor;
    Ref<Image> plateImage;
    Ref<Object> padlock;  // optional

    REFLECT(MainMenuButton, UIButtonWidget, plateSelectedColor, plateDefaultColor, plateDisabledColor, selectedColor,
            defaultColor, disabledColor, plateImage, padlock)
};

/// A tab with a picture.
class MainMenuIconButton : public MainMenuButton {
public:
    /// None hides the picture.
    void SetIcon(Ref<Sprite> sprite);

private:
    void SetColor(Color color) override;

    Ref<Image> icon;

    REFLECT(MainMenuIconButton, MainMenuButton, icon)
};

/// A tab with words.
class MainMenuTextButton final : public MainMenuButton {
public:
    void SetText(std::string text);

private:
    void SetColor(Color color) override;

    Ref<Label> field;

    REFLECT(MainMenuTextButton, MainMenuButton, field)
};

/// A sub-tab.
class SubMenuButton final : public MainMenuIconButton {};

}  // namespace Brennik::Tolvik
