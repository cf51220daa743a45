/*
 * Plays the overlay's particle effects on request. A listener compares the effect named in a
 * `UIParticleEvents` request with its own and turns a match into one of its three play calls,
 * which a trigger carries out itself and a group hands to the next trigger below it. A play places
 * the object and restarts its particle systems; while an element is followed, the late update
 * keeps moving the object along. Clear requests reach the triggers directly and don't pass through
 * the group.
 */
#include "ui/particles/particle_trigger.h"

#include "engine/canvas/box.h"
#include "engine/canvas/group.h"
#include "engine/render/particles/particle_system.h"

namespace Brennik::Tolvik {

namespace {

constexpr Vec3 OffScreen{-10000, 0, 0};

/// Effects are drawn over everything, so one whose element has scrolled out of its window waits off screen.
Vec3 MiddleOf(Object& element) {
    // Without a `Mask` above the element nothing can hide it, so its middle counts as visible.
    // With one, only the middle is tested: an element half scrolled out keeps its effect until its
    // middle leaves the window.
    const Vec2 middle = Box::Of(element).ScreenRect().Center();
    const Ref<Mask> window = element.GetInParents<Mask>();
    return !window || Box::Of(*window->Owner()).ScreenRect().Contains(middle) ? Vec3(middle, 0) : OffScreen;
}

}  // namespace

// Dropping the old subscriptions first makes this safe to repeat: a second call with true leaves
// one handler per event, not two, which would start the effect twice.
void UIParticleListener::ListenForPlays(bool listen) {
    UIParticleEvents::OnEffect.RemoveAll(this);
    UIParticleEvents::OnEffectAtPosition.RemoveAll(this);
    UIParticleEvents::OnLoopingEffectAtPosition.RemoveAll(this);
    UIParticleEvents::OnLoopingEffectFollowingTransform.RemoveAll(this);
    if (!listen) return;

    const auto playAt = [this](UIParticleEffect id, Vec3 position) {
        if (id == effect) PlayAt(position);
    };
    UIParticleEvents::OnEffect.Add(this, [this](UIParticleEffect id) {
        if (id == effect) Play();
    });
    UIParticleEvents::OnEffectAtPosition.Add(this, playAt);
    UIParticleEvents::OnLoopingEffectAtPosition.Add(this, playAt);
    UIParticleEvents::OnLoopingEffectFollowingTransform.Add(this, [this](UIParticleEffect id, Ref<Object> element) {
        if (id == effect) PlayFollowing(element);
    });
}

void UIParticleEffectTrigger::OnCreate() {
    systems = GetAllInChildren<ParticleSystem>();
    originalPosition = Box::Of(*object).Position();
}

void UIParticleEffectTrigger::OnEnable() {
    UIParticleEvents::OnClearEffect.Add(this, &UIParticleEffectTrigger::OnClearEffect);
    UIParticleEvents::OnClearAllEffects.Add(this, &UIParticleEffectTrigger::OnClearAllEffects);
    ListenForPlays(!isPartOfTriggerGroup);
}

void UIParticleEffectTrigger::OnDisable() {
    UIParticleEvents::OnClearEffect.RemoveAll(this);
    UIParticleEvents::OnClearAllEffects.RemoveAll(this);
    ListenForPlays(false);
}

void UIParticleEffectTrigger::OnLateUpdate() {
    if (followed) object->SetPosition(MiddleOf(*followed));
}

// A group can call this after the trigger was enabled, so the subscriptions change at once. If the
// member kept them, a request would play it directly as well as through the group.
void UIParticleEffectTrigger::SetPartOfTriggerGroup(bool value) {
    isPartOfTriggerGroup = value;
    ListenForPlays(!value && IsActiveAndEnabled());
}

void UIParticleEffectTrigger::Play() {
    followed = nullptr;
    Box::Of(*object).SetPosition(originalPosition);
    Box::Of(*object).Settle();
    Restart();
}

void UIParticleEffectTrigger::PlayAt(Vec3 position) {
    followed = nullptr;
    Box::Of(*object).Settle();
    object->SetPosition(position);
    Restart();
}

void UIParticleEffectTrigger::PlayFollowing(Ref<Object> element) {
    PlayAt(MiddleOf(*element));
    // Must come after `PlayAt`, which resets `followed`.
    followed = element;
}

void UIParticleEffectTrigger::Restart() {
    Clear();
    for (const Ref<ParticleSystem>& system : systems) system->Play();
}

void UIParticleEffectTrigger::Clear() {
    for (const Ref<ParticleSystem>& system : systems) {
        system->Stop();
        system->Clear();
    }
}

// `isInTurn` starts true, so a trigger outside a group answers the clear of its effect.
void UIParticleEffectTrigger::OnClearEffect(UIParticleEffect id) {
    if (id == effect && isInTurn) Clear();
}

void UIParticleEffectTrigger::OnClearAllEffects() {
    if (!ignoreClearAllEffectsCalls) Clear();
}

void UIParticleEffectTriggerGroup::OnValidate() {
    if (!GetInChildren<UIParticleEffectTrigger>(Include::Inactive)) {
        throw ContentError("a trigger group needs a UIParticleEffectTrigger below it");
    }
}

void UIParticleEffectTriggerGroup::OnCreate() {
    items = GetAllInChildren<UIParticleEffectTrigger>();
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetInTurn(i == index);
        items[i]->SetPartOfTriggerGroup(true);
    }
}

// Advances before it plays, so with three members the first play goes to `items[1]`, then
// `items[2]`, then `items[0]`. In an empty group `at` throws before the modulo could divide by
// zero.
UIParticleEffectTrigger& UIParticleEffectTriggerGroup::Next() {
    items.at(index)->SetInTurn(false);
    index = (index + 1) % items.size();
    items[index]->SetInTurn(true);
    return *items[index];
}

REGISTER(UIParticleEffectTrigger)
REGISTER(UIParticleEffectTriggerGroup)

}  // namespace Brennik::Tolvik
