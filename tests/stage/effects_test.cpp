/*
 * Borrows effects through the selector while only the newer of two pools is left, and checks that
 * each stops and returns there by itself.
 */
#include "stage/effects/misc_particle_pool.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using EffectPoolTest = WorldTest;

TEST_F(EffectPoolTest, TheNewestPoolLendsEffectsThatComeBackOnceTheyHaveRunOut) {
    const Ref<Object> older = Instantiate(Template::Load("effects/pools"));
    const Ref<Object> newer = Instantiate(Template::Load("effects/pools"));
    RunFrames();
    Destroy(older);
    RunFrames();

    for (const auto type :
         {ParticleSystemType::Confetti, ParticleSystemType::BulletDust, ParticleSystemType::BulletSplash}) {
        const Ref<MiscParticleController> effect = MiscParticlePoolSelector::Fetch(type);
        ASSERT_TRUE(effect);
        // Taken out of the pool's tree, so that being its child again below can only come from the
        // return.
        effect->Owner()->SetParent(nullptr);
        effect->PlayAndReturnToPool();
        RunSeconds(1.5f);
        // It must still play after 1.5 seconds and be inactive within 4 more.
        EXPECT_TRUE(effect->Owner()->IsActive());
        EXPECT_TRUE(RunUntil([&] { return !effect->Owner()->IsActive(); }, 4));
        EXPECT_TRUE(effect->Owner()->IsChildOf(newer));
    }

    Destroy(newer);
    RunFrames();
    EXPECT_FALSE(MiscParticlePoolSelector::Fetch(ParticleSystemType::BulletDust));
}

}  // namespace
}  // namespace Brennik::Tolvik
