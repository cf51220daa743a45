/*
 * Starts particle systems described in text, runs the world and compares the number of living
 * particles, or where they are, with what the fields call for.
 */
#include "engine/render/particles/particle_system.h"

#include "support/world_test.h"

namespace Brennik {
namespace {

class ParticleSystemTest : public WorldTest {
protected:
    static Ref<ParticleSystem> Make(const std::string& fields) {
        return Spawn("components: {ParticleSystem: {" + fields + "}}")->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsWhatItsScheduleSays) {
    const struct {
        const char* fields;
        int afterTwoSeconds;
    } cases[] = {
        {"burst: 5", 5},
        {"rate: 10.5, delay: 1, duration: 5", 10},
        {"bursts: [[0, 2], [0.5, 3]]", 5},
        {"rate: 21, duration: 0.5", 10},
        {"burst: 2, looping: true, duration: 0.7", 6},
        {"rate: 1000, maxParticles: 40", 40},
    };
    for (const auto& [fields, expected] : cases) {
        const Ref<ParticleSystem> system = Make(std::string("playOnEnable: true, lifetime: 9, ") + fields);
        RunSeconds(2);
        EXPECT_EQ(system->ParticleCount(), expected) << fields;
    }
}

TEST_F(ParticleSystemTest, ABurstIsBornWhereTheObjectEndsTheFrame) {
    const Ref<ParticleSystem> system = Make("burst: 4, speed: 0");
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 4);
    // Moved after Play but before the frame ends: the burst must appear at 7, and only once.
    system->Owner()->SetPosition({7, 0, 0});
    RunFrames();
    EXPECT_EQ(system->ParticleCount(), 4);
    EXPECT_FLOAT_EQ(system->WorldBounds()->center.x, 7);
}

TEST_F(ParticleSystemTest, ChildrenPlayStopAndRunOutWithTheirParent) {
    const Ref<Object> effect = Spawn(R"(
components: {ParticleSystem: {}}
children: {Stream: {components: {ParticleSystem: {rate: 30, looping: true, lifetime: 0.5}}}})");
    const Ref<ParticleSystem> root = effect->GetComponent<ParticleSystem>();
    EXPECT_FALSE(root->IsAlive());
    root->Play();
    RunSeconds(3);
    root->Stop();
    // Stopping ends emission only. The child's last particles live up to 0.5 s more and keep the
    // root alive until then.
    EXPECT_TRUE(root->IsAlive());
    RunSeconds(0.6f);
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, APauseHoldsAllButRealTimeParticles) {
    const Ref<ParticleSystem> scaled = Make("playOnEnable: true, burst: 1");
    const Ref<ParticleSystem> real = Make("playOnEnable: true, burst: 1, realTime: true");
    RunFrames();
    Time::SetScale(0);
    // These 90 frames are 1.5 s of real time, longer than the default lifetime, while scaled time
    // stands still.
    RunFrames(90);
    EXPECT_EQ(scaled->ParticleCount(), 1);
    EXPECT_EQ(real->ParticleCount(), 0);
}

}  // namespace
}  // namespace Brennik
