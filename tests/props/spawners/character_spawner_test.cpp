/*
 * Checks that a character spawner keeps to one drawn character across activations and teardowns
 * until Select replaces it, and that it logs the reason when it has nothing to spawn.
 */
#include "props/spawners/character_spawner.h"

#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using CharacterSpawnerTest = WorldTest;

TEST_F(CharacterSpawnerTest, SpawnsOneForEachActivationAndKeepsToItsDraw) {
    const auto spawner =
        Spawn("{position: [2, 0, 0], components: {DynamicCharacterSpawner: {sponklers: characters/library}}}")
            ->GetComponent<DynamicCharacterSpawner>();
    EXPECT_FALSE(spawner->Spawn());
    spawner->Activate();
    spawner->Activate();
    EXPECT_EQ(spawner->Owner()->ChildCount(), 1);
    const Ref<Character> first = spawner->FirstTarget();
    // Copied now, because the reference to the character turns false once the teardown has taken
    // effect.
    const Sponkler drawn = first->Identifier();
    EXPECT_EQ(first->Name(), NameOf(drawn));
    EXPECT_EQ(first->Owner()->Position(), Vec3(2, 0, 0));

    spawner->Teardown();
    // The frame lets the destruction happen before the reference is tested.
    RunFrames();
    EXPECT_FALSE(first);
    spawner->Activate();
    EXPECT_EQ(spawner->FirstTarget()->Identifier(), drawn);

    spawner->Teardown();
    spawner->Select(Sponkler::Witch);
    spawner->Activate();
    EXPECT_EQ(spawner->FirstTarget()->Identifier(), Sponkler::Witch);
}

TEST_F(CharacterSpawnerTest, WithNothingToSpawnItSaysSo) {
    for (const char* yaml : {"components: {DynamicCharacterSpawner: {sponklers: {type: CharacterLibraryAsset}}}",
                             "components: {RandomCharacterSpawner: {}}"}) {
        const auto spawner = Spawn(yaml)->GetComponent<AbstractCharacterSpawner>();
        spawner->Activate();
        EXPECT_FALSE(spawner->FirstTarget());
        // Here the teardown meets a spawner that never put up a character, and must cope with
        // that.
        spawner->Teardown();
    }
    EXPECT_TRUE(HasLogged("Could not find any template for"));
    EXPECT_TRUE(HasLogged("has no character to spawn"));
}

}  // namespace
}  // namespace Brennik::Tolvik
