#pragma once

#include "engine/canvas/image.h"
#include "engine/core/curve.h"
#include "ui/widgets/highlight_widget.h"

namespace Brennik::Tolvik {

class SponklerUnlockAsset;

/// A picture of something that can be owned, which breathes while it has the focus.
class MenuItemWidget : public AbstractUIWidget {
public:
    Vec2 Size() const { return Box::Of(*object).Size(); }
    void SetSprite(Ref<Sprite> sprite) { image->SetSprite(sprite); }
    void SetColor(Color color) { image->SetColor(color); }
    /// Shows the unlock's thumbnail, or without one the default picture.
    void SetUnlockableItem(Ref<SponklerUnlockAsset> item);

    bool IsFocused() const { return isFocused; }
    void SetFocus(bool value);

    void OnUpdate() override;

protected:
    void OnWidgetCreated() override { scaleOrigin = object->LocalScale(); }

    Ref<Image> image;

private:
    Ref<Sprite> textureDefault;
    bool isFocused = false;
    Curve curve = Curve::EaseInOut(0, 1, 1, 1);  // one breath, in radians
    float strength = 1;
    float frequency = 1;
    Vec3 scaleOrigin{1};

    REFLECT(MenuItemWidget, AbstractUIWidget, image, textureDefault, isFocused, curve, strength, frequency)
};

/// An item that is dim while it is locked, and afterwards casts a shadow and glows.
class LockableItemWidget : public MenuItemWidget {
protected:
    void ShowLock(bool isUnlocked, HighlightState glow = HighlightState::LowGlow);

private:
    Color unlockedColor = Color::White;
    Color lockedColor = Color::Black;
    Ref<HighlightWidget> highlightWidget;
    Ref<Object> lockPlate;

    REFLECT(LockableItemWidget, MenuItemWidget, unlockedColor, lockedColor, highlightWidget, lockPlate)
};

}  // namespace Brennik::Tolvik
