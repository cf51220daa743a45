/*
 * Sets two points around a centre and fills them with characters or props. Choosing a distance
 * only stores it: UpdatePositions must run before a spawn for the points to reflect it.
 */
#include "props/spawners/duel_character_spawner.h"

#include "characters/character.h"

namespace Brennik::Tolvik {

REGISTER(DuelSpawnPoints)
REGISTER(DuelCharacterSpawner)
REGISTER(EnvironmentSpawner)

void DuelSpawnPoints::SetDistanceBetweenDuelPoints() {
    currentDistanceBetweenDuelPoints = Random::Range(minimumDistance, maximumDistance);
}

void DuelSpawnPoints::SetDistanceBetweenDuelPoints(float distance) {
    // With the default range of 3 to 6, a distance of 8 becomes 6 and one of 1 becomes 3.
    currentDistanceBetweenDuelPoints = std::clamp(distance, minimumDistance, maximumDistance);
}

void DuelSpawnPoints::UpdatePositions() {
    for (const Ref<Object>& point : {playerSpawnPoint, opponentSpawnPoint}) {
        // Each point backs away from the centre along its own forward by half the distance. At 6
        // each stands 3 away, which makes 6 between them when they face each other.
        const Vec3 back = point->Forward() * (currentDistanceBetweenDuelPoints / 2);
        point->SetPosition(object->Position() - back + Vec3(0, 0, point->Position().z));
    }
}

Ref<Object> DuelCharacterSpawner::InstantiateCharacterTemplate(Ref<Object> point) const {
    return Instantiate(characterTemplate, point->Position(), point->Rotation());
}

Ref<Character> DuelCharacterSpawner::SpawnPlayer() {
    // The former player goes first, so that the only reference to it isn't overwritten while it
    // still stands.
    DestroyPlayer();
    playerCharacter = InstantiateCharacterTemplate(spawnPoints->PlayerSpawnPoint());
    return playerCharacter->GetComponent<Character>();
}

Ref<Character> DuelCharacterSpawner::SpawnOpponent() {
    DestroyOpponent();
    opponentCharacter = InstantiateCharacterTemplate(spawnPoints->OpponentSpawnPoint());
    // Only the inner child is mirrored, by a negative x, and the root keeps its scale. The
    // template therefore needs a child within its first child.
    opponentCharacter->Child(0)->Child(0)->SetLocalScale(opponentCharacter->LocalScale() * Vec3(-1, 1, 1));
    return opponentCharacter->GetComponent<Character>();
}

void EnvironmentSpawner::OnCreate() {
    // Returns before Instance is touched, so the first spawner keeps its place and the later one
    // goes with its whole object.
    if (Instance) return Destroy(Owner());
    Instance = this;
}

void EnvironmentSpawner::Spawn() {
    const Vec3 player = spawnPoints->PlayerSpawnPoint()->Position();
    const Vec3 opponent = spawnPoints->OpponentSpawnPoint()->Position();
    Instantiate(smallProp, player, Quat(), Owner());
    Instantiate(mediumProp, opponent, Quat(), Owner());
    Instantiate(largeProp, (player + opponent) / 2.0f, Quat(), Owner());
}

}  // namespace Brennik::Tolvik
