#include "modes/duel/arena/entry/entry_actions.h"

#include "characters/character.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

void EntryModeFlingData::DrawGuide(Vec3 point) const {
    Gizmos::Sphere(point, 0.2f);
    Gizmos::Sphere(point + offset, 0.2f);
    Gizmos::WireSphere(point, radius);
    Gizmos::Ray(point + offset, -offset * radius * 2.0f);
}

/// Lets the duellist drop, with its weapon in hand.
class EntryActionCharacterFall : public AbstractEntryModeAction {
public:
    void Execute() override {
        character->GetSoftbodyController()->ResetMagnets();
        character->Fall();
    }

    REFLECT(EntryActionCharacterFall, AbstractEntryModeAction)
};

/// Throws the duellist with a blast that is strongest at its own object.
class EntryActionCharacterForce : public AbstractEntryModeAction {
public:
    void Execute() override {
        character->Fall();
        JellyForce::Explosion(character->GetSoftbodyController()->Actor(), object->Position(), data.radius, data.force,
                              Normalized(-data.offset));
    }
    void OnGizmosSelected() override { data.DrawGuide(object->Position()); }

private:
    EntryModeFlingData data;

    REFLECT(EntryActionCharacterForce, AbstractEntryModeAction, data)
};

/// Hangs the duellist up by one magnet alone.
class EntryActionCharacterPin : public AbstractEntryModeAction {
public:
    void Execute() override {
        const Ref<SoftbodyController> softbody = character->GetSoftbodyController();
        softbody->PinOffset(category, offset);
        softbody->PinStatus(ParticleCategoryGroups::All, false);
        softbody->PinStatus(category, true);
        character->SetPinnedState(PinnedState::Pinned);
    }

private:
    ParticleCategory category = ParticleCategory::LeftFoot;
    Vec3 offset;

    REFLECT(EntryActionCharacterPin, AbstractEntryModeAction, category, offset)
};

/// Sets the pinned state: `Pinned` keeps a duellist where it was put, even in mid-air.
class EntryActionCharacterPinnedState : public AbstractEntryModeAction {
public:
    void Execute() override { character->SetPinnedState(state); }

private:
    PinnedState state = PinnedState::Free;

    REFLECT(EntryActionCharacterPinnedState, AbstractEntryModeAction, state)
};

/// Hides or shows the duellist.
class EntryActionCharacterVisibilityState : public AbstractEntryModeAction {
public:
    void Execute() override { character->SetVisibility(state); }

private:
    bool state = false;

    REFLECT(EntryActionCharacterVisibilityState, AbstractEntryModeAction, state)
};

REGISTER(EntryActionCharacterFall)
REGISTER(EntryActionCharacterForce)
REGISTER(EntryActionCharacterPin)
REGISTER(EntryActionCharacterPinnedState)
REGISTER(EntryActionCharacterVisibilityState)

}  // namespace Brennik::Tolvik
