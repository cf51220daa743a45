#include <cmath>

#include "engine/audio/sound_file.h"
#include "support/world_test.h"

// The scripted fights are deterministic for a seed, but any change to the physics or the bots reshuffles them. The loud
// moments below were the loudest of many seeded tournaments with every weapon; the bound leaves room for a reshuffle.

namespace Brennik {
namespace {

struct Loudness {
    float peak = 0;         // of either channel, in dBFS
    int nearFullScale = 0;  // samples above -1 dBFS
};

Loudness Measure(const Path& file) {
    SoundReader reader(file);
    Loudness loudness;
    const float nearFullScale = std::pow(10.0f, -1.0f / 20);
    float highest = 0;
    for (std::vector<float> piece = reader.Read(SoundRate); !piece.empty(); piece = reader.Read(SoundRate)) {
        for (const float sample : piece) {
            highest = std::max(highest, std::abs(sample));
            loudness.nearFullScale += std::abs(sample) > nearFullScale;
        }
    }
    loudness.peak = 20 * std::log10(std::max(highest, 1e-6f));
    return loudness;
}

// The output's limiter brings whatever is too loud down to full scale, so a peak below it means that the mix itself
// had room, and that the limiter was left as a guard.
TEST(DuelMix, TheLoudestMomentsOfADuelPeakBelowFullScale) {
    const struct {
        const char* weapon;
        const char* seed;
        float seconds;
    } duels[] = {
        {"shotgun", "1", 40},     // shots from both sides
        {"ko_gun", "14", 20},     // a knock-out on the player's doorstep
        {"crossbow", "12", 150},  // a whole tournament, crowd and stingers included
    };
    for (const auto& duel : duels) {
        const TemporaryFolder folder;
        const Path file = folder.GetPath() / "duel.wav";
        const ProgramRun run =
            RunPlaytest({"--scene", "Duel", "--seed", duel.seed, "--set",
                         fmt::format("DuelStateMachine.startingWeapon=weapons/cases/{}", duel.weapon)},
                        fmt::format("autoplay expert\nlisten \"{}\" {}\n", file.string(), duel.seconds));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Loudness loudness = Measure(file);
        EXPECT_LT(loudness.peak, -0.5f) << duel.weapon;
        EXPECT_LT(loudness.nearFullScale, 5) << duel.weapon;
    }
}

}  // namespace
}  // namespace Brennik
