#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class Character;

/// While the round is being reset, as the fight starts, and as it ends.
ENUMERATION(EntryModeSchedule, Prepare, Enter, Exit)

/// Something that is done to the duellist of a spawn point at one moment of the round.
class IEntryModeAction {
public:
    virtual ~IEntryModeAction() = default;

    virtual void Execute() = 0;
    virtual void SetCharacter(Ref<Character> value) = 0;
    virtual EntryModeSchedule Scheduled() const = 0;
};

/// The base of the entry actions that content can name.
class AbstractEntryModeAction : public Component, public IEntryModeAction {
public:
    void SetCharacter(Ref<Character> value) override { character = value; }
    EntryModeSchedule Scheduled() const override { return schedule; }

protected:
    Ref<Character> character;

private:
    EntryModeSchedule schedule = EntryModeSchedule::Enter;

    REFLECT(AbstractEntryModeAction, Component, schedule)
};

/// A blast that throws a duellist away from `offset`.
struct EntryModeFlingData {
    void DrawGuide(Vec3 point) const;

    Vec3 offset{-1, -1, 0};
    float force = 500;
    float radius = 4;

    REFLECT_RECORD(offset, force, radius)
};

}  // namespace Brennik::Tolvik
