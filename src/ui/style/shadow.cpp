#include "engine/scene/component.h"

namespace Brennik::Tolvik {

ENUMERATION(ShadowType, Custom = 0, Small = 10, Medium = 20)

/// Marks a shadow that a designer has drawn, by its kind. How it looks is its image's.
class UIShadow final : public Component {
    ShadowType type = ShadowType::Custom;

    REFLECT(UIShadow, Component, type)
};

REGISTER(UIShadow)

}  // namespace Brennik::Tolvik
