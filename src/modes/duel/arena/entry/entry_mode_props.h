#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class AbstractProp;

/// Beside an entry mode: those of the arena's obstacles that are there in its rounds.
class EntryModeProps : public Component {
public:
    const std::vector<Ref<Object>>& Props() const { return props; }
    bool HasProp(Ref<Object> prop) const { return std::ranges::find(props, prop) != props.end(); }

    /// Shows them, as they were built.
    void Restore();
    void Activate();
    void Deactivate();

private:
    void ForAll(void (AbstractProp::*operation)());

    std::vector<Ref<Object>> props;

    REFLECT(EntryModeProps, Component, props)
};

}  // namespace Brennik::Tolvik
