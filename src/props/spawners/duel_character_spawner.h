#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class Character;

/// Two points that face each other across a chosen distance.
class DuelSpawnPoints : public Component {
public:
    static constexpr float DEFAULT_DISTANCE = 6.28f;

    Ref<Object> PlayerSpawnPoint() const { return playerSpawnPoint; }
    Ref<Object> OpponentSpawnPoint() const { return opponentSpawnPoint; }
    /// Any distance in the range.
    void SetDistanceBetweenDuelPoints();
    void SetDistanceBetweenDuelPoints(float distance);
    void UpdatePositions();

private:
    Ref<Object> playerSpawnPoint;
    Ref<Object> opponentSpawnPoint;
    float minimumDistance = 3;
    float maximumDistance = 6;
    float currentDistanceBetweenDuelPoints = DEFAULT_DISTANCE;

    REFLECT(DuelSpawnPoints, Component, playerSpawnPoint, opponentSpawnPoint, minimumDistance, maximumDistance)
};

/// Puts the same character on both spawn points, the opponent as a mirror image.
class DuelCharacterSpawner : public Component {
public:
    Ref<Character> SpawnPlayer();
    Ref<Character> SpawnOpponent();
    void DestroyPlayer() { Destroy(playerCharacter); }
    void DestroyOpponent() { Destroy(opponentCharacter); }
    void SetDistanceBetweenDuelPoints() { spawnPoints->SetDistanceBetweenDuelPoints(); }
    void SetDistanceBetweenDuelPoints(float distance) { spawnPoints->SetDistanceBetweenDuelPoints(distance); }

private:
    Ref<Object> InstantiateCharacterTemplate(Ref<Object> point) const;

    Template characterTemplate;
    Ref<DuelSpawnPoints> spawnPoints;
    Ref<Object> playerCharacter;
    Ref<Object> opponentCharacter;

    REFLECT(DuelCharacterSpawner, Component, characterTemplate, spawnPoints)
};

/// Puts a prop on each spawn point and one between them. A second one destroys itself.
class EnvironmentSpawner : public Component {
public:
    static inline Ref<EnvironmentSpawner> Instance;

    void OnCreate() override;
    void Spawn();

private:
    Template smallProp;
    Template mediumProp;
    Template largeProp;
    Ref<DuelSpawnPoints> spawnPoints;

    REFLECT(EnvironmentSpawner, Component, smallProp, mediumProp, largeProp, spawnPoints)
};

}  // namespace Brennik::Tolvik
