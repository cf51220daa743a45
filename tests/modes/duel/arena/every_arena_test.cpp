/*
 * Tries each entry mode of each listed arena in a duel. EveryEntry collects the pairs of arena and
 * mode for both tests. The first plays two rounds per pair inside the test process through
 * OneSidedRound, once with either duellist as the shooter, and watches places, view and hits. The
 * second runs the program itself with expert bots and a script of time limits.
 */
#include "bots/dirad/dirad_extender.h"
#include "bots/dirad/dirad_state_machine.h"
#include "engine/render/camera.h"
#include "engine/scene/content.h"
#include "modes/duel/arena/duel_arena.h"
#include "modes/duel/hosted_duel.h"

namespace Brennik::Tolvik {
namespace {

struct Entry {
    std::string arena;
    std::string mode;
};

std::vector<Entry> EveryEntry() {
    // Loading assets needs a world, and this one lives only as long as the function. The empty
    // TestBody makes the fixture a complete class. The entries hold strings of their own, so they
    // outlast it.
    struct World : WorldTest {
        void TestBody() override {}
    } world;
    std::vector<Entry> entries;
    for (const Template& arena : LoadAsset<ArenaGroupAsset>("arenas/all")->All()) {
        for (const Ref<IDuelArenaEntryMode>& mode : arena->GetAllInChildren<IDuelArenaEntryMode>()) {
            entries.push_back({arena.ContentPath(), mode->Identifier()});
        }
    }
    return entries;
}

/// One round in a world of its own, in which a good shot fires at a duellist who doesn't fire back.
class OneSidedRound : public HostedDuelTest {
public:
    OneSidedRound(const Entry& entry, bool playerShoots) : playerShoots(playerShoots) {
        // Derives an arena that allows just the one mode, and the feed below offers nothing else,
        // so the duel can't pick another.
        Content::AddText("test/arena", fmt::format("{{extends: {}, components: {{DuelArena: {{onlyEntryMode: {}}}}}}}",
                                                   entry.arena, entry.mode));
        Instantiate(Template::Load("weapons/sounds/revolver"));
        Duel().arenaFeed = ArenaFeed(std::vector{Template::Load("test/arena")});
    }

    // Called directly and not run by the test framework, so the set-up has to happen in
    // constructors. A failed ASSERT ends this round alone, and the next one still runs.
    void TestBody() override {
        Begin();
        RunTo("DuelPreDuellingState");
        // Time enough for a duellist who slides or topples at the spawn point to drift further
        // than the 0.25 allowed.
        RunSeconds(5);
        const auto& points = Duel().CurrentArena->EntryMode()->SpawnPoints();
        for (int side : {0, 1}) {
            EXPECT_LT(glm::distance(Duellist(side)->Owner()->Position(), points[side]->Position()), 0.25f);
            EXPECT_TRUE(IsInView(side)) << "before the draw";
        }

        Draw();
        RunSeconds(3);
        for (int side : {0, 1}) {
            // No one has fired yet, so a death here can only come from the entry. The round stops,
            // as its target may be gone.
            ASSERT_TRUE(Duellist(side)->GetInfo().Body.Alive()) << "the entry alone killed duellist " << side;
            EXPECT_TRUE(IsInView(side)) << "after the entry";
        }

        const Ref<Character> target = Duellist(playerShoots ? 1 : 0);
        OpenFire(Duellist(playerShoots ? 0 : 1), target);
        // Hits are counted for each body part; the largest count above zero means that some part
        // was hit.
        const auto isHit = [&] { return std::ranges::max(target->GetInfo().Body.BodyPartHits()) > 0; };
        EXPECT_TRUE(RunUntil(isHit, 15)) << (playerShoots ? "the player" : "the opponent") << " never hit";
    }

private:
    Ref<Character> Duellist(int side) const { return side == 0 ? Duel().Player : Duel().Opponent; }

    bool IsInView(int side) const {
        const Vec3 seen = Camera::Main()->WorldToViewport(Duellist(side)->GetInfo().CenterOfMass->Position());
        // The viewport runs from 0 to 1. The margin is widest at the top, so a centre of mass at
        // height 0.85 already counts as out of view.
        return seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.1f && seen.y < 0.8f;
    }

    void OpenFire(Ref<Character> shooter, Ref<Character> target) const {
        PlayerStats stats;
        // Perfect aim at head and chest in equal shares, so a round without a hit points to the
        // arena and not to the shooter's luck.
        stats.hitRate = 1;
        stats.aimSpeed.firstShot = 2.4f;
        stats.hitDistribution.SetHits(HitArea::Head, 1);
        stats.hitDistribution.SetHits(HitArea::Chest, 1);
        // The player has no state machine of its own and gets one here. This must come before the
        // next line, which writes the stats into it.
        if (playerShoots) DiradExtender().Target(target->GetInfo()).Apply(shooter);
        shooter->GetComponent<DiradStateMachine>()->Blackboard().Stats = stats;
        shooter->SetShooting(true);
    }

    bool playerShoots;
};

TEST(EveryArenaTest_Slow, BothDuellistsWaitInPlaceSurviveTheirEntryInViewAndCanHitEachOther) {
    for (const Entry& entry : EveryEntry()) {
        SCOPED_TRACE(entry.arena + ", " + entry.mode);
        for (const bool playerShoots : {true, false}) OneSidedRound(entry, playerShoots).TestBody();
    }
}

TEST(EveryArenaTest_Slow, TheExpertsRoundEndsBeforeTheTimeIsUp) {
    for (const Entry& entry : EveryEntry()) {
        // The limits start when the state before is reached: 25 seconds of duelling until a death,
        // then 20 to leave the death state. A limit that runs out shows in the exit code.
        const ProgramRun run =
            RunPlaytest({"--scene", "Duel", "--set", "ArenaGroupAsset.arenaList=[" + entry.arena + "]", "--set",
                         "DuelArena.onlyEntryMode=" + entry.mode},
                        "autoplay expert\n"
                        "until state DuelDuellingState\n"
                        "until state DuelDeathState within 25\n"
                        "until not state DuelDeathState within 20\n");
        EXPECT_EQ(run.exitCode, 0) << entry.arena << ", " << entry.mode << "\n" << run.err;
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
