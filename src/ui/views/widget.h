#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// What a view tells the widgets below it.
class IUIWidget {
public:
    virtual ~IUIWidget() = default;

    virtual void OnWidgetParentVisibilityChanged(bool /*value*/) {}
    virtual void OnWidgetEnable() {}
    virtual void OnWidgetDisable() {}
};

/// A part of a screen that follows its view's visibility.
class AbstractUIWidget : public Component, public IUIWidget {
public:
    void OnCreate() final { OnWidgetCreated(); }
    void OnEnable() final { OnWidgetEnable(); }
    void OnDisable() final { OnWidgetDisable(); }
    void OnDestroy() final { OnWidgetDestroyed(); }

protected:
    virtual void OnWidgetCreated() {}
    virtual void OnWidgetDestroyed() {}
};

}  // namespace Brennik::Tolvik
