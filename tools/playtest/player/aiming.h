#pragma once

#include "characters/character.h"
#include "playtest/player/hands.h"

namespace Brennik::Playtest {

/// How well the scripted player plays.
struct Skill {
    float reactionTime = 0;  // seconds from seeing something to shoot at, to moving
    float turnSpeed = 0;     // radians a second
    float missRate = 0;      // the share of shots that it pulls wide
    bool aimsForTheHead = false;
    bool playsToLose = false;  // in missions
};

inline constexpr Skill Expert{.reactionTime = 0.2f, .turnSpeed = 6, .missRate = 0, .aimsForTheHead = true};
inline constexpr Skill Regular{.reactionTime = 0.4f, .turnSpeed = 3.5f, .missRate = 0.3f, .aimsForTheHead = false};
inline constexpr Skill Novice{.reactionTime = 0.7f, .turnSpeed = 2.5f, .missRate = 0.5f, .aimsForTheHead = false};
inline constexpr Skill Spoilsport{.reactionTime = 0.2f, .turnSpeed = 6, .playsToLose = true};

/// Something to hit.
struct Mark {
    Vec3 position;
    Vec3 velocity;
    Vec3 acceleration;
    float radius = 0.15f;  // how far off a shot may be
    bool lob = false;      // the high arc, for a shot that falls
};

/// Whether the level leaves a shot's way to the mark open. A hit on `ignored`, or below it, doesn't count.
bool HasClearShot(const Tolvik::CharacterInfo& shooter, const Mark& mark, Ref<Object> ignored = {});

/// Works a character's aim and trigger with any weapon. Call one of its operations in every frame.
class Marksman {
public:
    Marksman(Hands& hands, const Skill& skill, uint64_t seed) : hands(hands), skill(skill), random(seed) {}

    /// Reacts, leads the mark, allows for the shot's fall, and fires whenever it is on it.
    void ShootAt(const Tolvik::CharacterInfo& shooter, Mark mark);
    /// Turns to an elevation in radians and, if `fire`, shoots once it is within `tolerance` of it and fully charged.
    void ShootAlong(const Tolvik::CharacterInfo& shooter, float elevation, float tolerance, bool fire = true);
    /// Has nothing to shoot at. The next mark costs the reaction time again.
    void StandDown();

private:
    void WorkTrigger(const Tolvik::WeaponInfo& weapon, bool isOnTarget);

    Hands& hands;
    Skill skill;
    RandomStream random;
    float timeEngaged = 0;
    float timeReady = 0;  // for how long the weapon could have been fired
    int framesUncharged = 0;
    int plannedShot = -1;
    bool pullsWide = false;
};

}  // namespace Brennik::Playtest
