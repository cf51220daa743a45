/*
 * Runs arena pieces through a cycle: Activate waits a random delay, then enables the triggers and
 * marks the piece live; contacts lead to Trigger, which calls the subclass's OnTrigger; Deactivate
 * stops and resets the piece. A Bouncer fells the one who touched it, while a Slate keeps a list
 * of those on it and fells them when its animation starts and again as more land. The delay and
 * the Slate's animation are routines, which Deactivate cuts off.
 */
#include "modes/duel/arena/props/entry_mode_prop.h"

#include "characters/character.h"
#include "modes/duel/arena/props/animation_player.h"

namespace Brennik::Tolvik {

REGISTER(Bouncer)
REGISTER(Trampoline)
REGISTER(Slate)

namespace {

void FindPlayer(const Component& prop, Ref<AnimationPlayer>& player) {
    if (!player) player = prop.GetComponent<AnimationPlayer>();
    if (!player) throw ContentError(fmt::format("a {} needs an AnimationPlayer", prop.GetTypeInfo().Name()));
}

}  // namespace

void AbstractEntryModeProp::OnCreate() {
    AbstractProp::OnCreate();
    resetValues.AddAction([this] { triggerCount = 0; }, [this] { activated = false; });
}

void AbstractEntryModeProp::Activate() {
    if (minDelay == 0 && maxDelay == 0) return RunActivationTasks();
    Start(ActivateAfter(Random::Range(minDelay, maxDelay)));
}

Routine AbstractEntryModeProp::ActivateAfter(float delay) {
    co_await Seconds(delay);
    RunActivationTasks();
}

void AbstractEntryModeProp::RunActivationTasks() {
    SetTriggersEnabled(true);
    OnActivate();
    // Set before the trigger below, since Slate's OnTrigger does nothing until this is true.
    activated = true;
    if (triggerOnActivate) Trigger();
}

void AbstractEntryModeProp::Trigger() {
    if (!CanTrigger()) return;
    OnTrigger();
    ++triggerCount;
}

void AbstractEntryModeProp::Deactivate() {
    // Comes first, so that a delay still running cannot activate the piece after it was shut down.
    StopAllRoutines();
    SetTriggersEnabled(false);
    OnDeactivate();
    RestoreInitialState();
}

void Bouncer::OnValidate() {
    AbstractEntryModeProp::OnValidate();
    FindPlayer(*this, animationPlayer);
}

void Bouncer::OnJellyCollisionEnter(const JellyCollisionData& data) {
    if (!Activated()) return;
    data.character->Fall();
    Trigger();
}

void Bouncer::OnTrigger() { animationPlayer->Play(); }

void Slate::OnValidate() {
    AbstractEntryModeProp::OnValidate();
    FindPlayer(*this, animationPlayer);
}

void Slate::OnCreate() {
    AbstractEntryModeProp::OnCreate();
    // Switches the triggers off until the piece is activated.
    Deactivate();
}

void Slate::OnJellyCollisionEnter(const JellyCollisionData& data) {
    Add(data.character);
    if (inAnimation) FellCharacters();
}

void Slate::OnJellyTriggerEnter(const JellyCollisionData& data) {
    Add(data.character);
    if (!playIntervals) Trigger();
}

void Slate::OnDeactivate() {
    // A stopped routine never reaches the line that clears inAnimation, so it is cleared here;
    // left true, it would block later triggers.
    playIntervals = inAnimation = false;
    characters.clear();
}

void Slate::OnTrigger() {
    if (!Activated() || inAnimation || playIntervals) return;
    // Set before the routine starts, as the interval loop ends at once when this is false.
    playIntervals = useIntervals;
    Start(useIntervals ? IntervalSequence() : PlaySequence());
}

void Slate::Add(Ref<Character> character) {
    if (std::ranges::find(characters, character) == characters.end()) characters.push_back(character);
}

void Slate::FellCharacters() {
    for (const Ref<Character>& character : characters) {
        if (!character) continue;
        character->Fall();
        // Standing up on a floor that is still moving would leave it in mid-air.
        character->DisableOnGroundedCheck(float(restTime - Time::Now()));
    }
}

Routine Slate::PlaySequence() {
    inAnimation = true;
    animationPlayer->Play();
    const float length = animationPlayer->GetCurrentClipLenght(ANIMATION_LAYER_INDEX);
    // Must precede the felling, which measures from it: in a 2-second clip, a character landing at
    // 0.5 has its grounded check off for 1.5.
    restTime = Time::Now() + length;
    FellCharacters();
    co_await Seconds(length);
    inAnimation = false;
}

Routine Slate::IntervalSequence() {
    while (playIntervals) {
        co_await PlaySequence();
        co_await Seconds(secondsIdle);
    }
}

}  // namespace Brennik::Tolvik
