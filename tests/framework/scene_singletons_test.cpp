/*
 * Checks that asking for a singleton makes one under an underscored name and gives the same one
 * again, and that of two persistent ones the first stays while the second is gone once frames have
 * run.
 */
#include "framework/services/scene_singletons.h"

#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

class Sheriff : public Wendrel::Core::Singleton<Sheriff> {};
class Mayor : public Wendrel::Core::SingletonPersistent<Mayor> {};

using SceneSingletons = WorldTest;

TEST_F(SceneSingletons, OneIsMadeOnDemandAndASecondPersistentOneGoes) {
    const Ref<Sheriff> sheriff = Sheriff::Instance();
    EXPECT_EQ(sheriff->Name(), "_Sheriff");
    EXPECT_EQ(Sheriff::Instance(), sheriff);

    const Ref<Mayor> first = Object::Create("First")->AddComponent<Mayor>();
    const Ref<Mayor> second = Object::Create("Second")->AddComponent<Mayor>();
    RunFrames();
    EXPECT_TRUE(first && !second);
    EXPECT_EQ(Mayor::Instance, first);
}

}  // namespace
}  // namespace Brennik::Tolvik
