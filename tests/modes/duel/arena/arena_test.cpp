/*
 * Checks duel arenas and their props in a simulated world. Visit makes a fresh copy of an arena
 * and reports the entry mode it chose, while Stage puts two duellists into an arena held to one
 * mode, ready for EnterMode. The turn of the entries outlasts the copies, so the order of visits
 * matters. The later tests spawn single props and compare them before and after activation.
 */
#include <set>

#include "characters/character_fixture.h"
#include "common/application_environment.h"
#include "common/event_hubs.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/content.h"
#include "modes/duel/arena/duel_arena.h"
#include "modes/duel/arena/entry/entry_mode_props.h"
#include "modes/duel/arena/props/arena_prop.h"
#include "modes/duel/arena/props/entry_mode_prop.h"
#include "progression/campaign/unlock_assets.h"

namespace Brennik::Tolvik {
namespace {

class ArenaTest : public CharacterFixture {
protected:
    ArenaTest() { ApplicationEnvironment::SetMode(EnvironmentMode::Full); }

    /// The entry mode that a new copy of the arena chooses.
    static std::string Visit(const std::string& path, bool monkey) {
        const Ref<DuelArena> arena = Instantiate<DuelArena>(Template::Load(path));
        arena->EnableFullMonkeyMode(monkey);
        arena->NextEntryMode();
        // One choice uses up the copy. What the next visit gets must therefore be remembered
        // outside it.
        EXPECT_TRUE(arena->IsOutOfModes());
        return arena->Identifier();
    }

    /// Two duellists wait for the draw; `character` is the player.
    Ref<DuelArena> Stage(std::string_view path, std::string_view mode) {
        const auto arena =
            Spawn(fmt::format("{{extends: {}, components: {{DuelArena: {{onlyEntryMode: {}}}}}}}", path, mode))
                ->GetComponent<DuelArena>();
        // Enter leaves the newcomer in `character`. The opponent comes first and is handed over at
        // once, so that `character` ends up as the player, whom the tests watch.
        Enter(Sponkler::Dragon, {3, 0, 0});
        arena->SetPlayer2(character);
        Enter();
        arena->SetPlayer1(character);
        // Has to run to its end before EnterMode, so that both stand ready for the draw.
        Finish(arena->ResetMode());
        return arena;
    }
};

TEST_F(ArenaTest, VisitsTakeTheStandardEntriesInTurnAndMonkeyVisitsTheOthers) {
    // Which standard entry comes first isn't fixed, so the two are compared as a set. The third
    // standard visit must repeat the first, which also shows that the monkey visit in between took
    // no turn.
    const std::string first = Visit("arenas/boardwalk", false);
    EXPECT_EQ(Visit("arenas/boardwalk", true), "Boardwalk-Springboards");
    const std::string second = Visit("arenas/boardwalk", false);
    EXPECT_EQ((std::set{first, second}), (std::set<std::string>{"Boardwalk-High Noon", "Boardwalk-Barrels"}));
    EXPECT_EQ(Visit("arenas/boardwalk", false), first);

    Content::AddText("test/plain", "{extends: arenas/kit/arena, children: {Only: {extends: arenas/kit/face_to_face}}}");
    // A monkey visit has to make do with the only entry there is. The identifier joins the last
    // part of the path and the entry's name.
    EXPECT_EQ(Visit("test/plain", true), "plain-Only");
}

TEST_F(ArenaTest, OneWithNothingInItStillServes) {
    Content::AddText("test/bare", "{components: {DuelArena: {}}}");
    // With no entry there is no name after the dash. The arena must still answer what a duel asks
    // of it: a type, empty bounds and two points for the camera.
    EXPECT_EQ(Visit("test/bare", false), "bare-");
    EXPECT_TRUE(HasLogged("Could not find any entry modes in arena"));
    const Ref<DuelArena> arena = Scenes::Find<DuelArena>();
    EXPECT_EQ(arena->EntryType(), EntryModeType::Standard);
    EXPECT_EQ(arena->ArenaRestrictionBounds(), Bounds());
    EXPECT_EQ(arena->CameraSetup()->GameplayPoi().size(), 2);
}

TEST_F(ArenaTest, TheRestrictionBoxMixesPresetsWithItsScale) {
    const Ref<Object> arena =
        Spawn("{scale: [2, 1.5, 4], components: {DuelArena: {}, ArenaOutOfBounds: {width: Ten}}}");
    // The preset Ten replaces the width, so the x scale of 2 doesn't count. The other two sides
    // come from the scale: 1.5 gives a height of 6 and 4 a depth of 4.
    EXPECT_EQ(arena->GetComponent<DuelArena>()->ArenaRestrictionBounds(), Bounds::FromSize({0, 2, 0}, {10, 6, 4}));
}

TEST_F(ArenaTest, EachHasAStandardEntryAndAnotherKindUsesAllItsObstaclesAndIsUnlockedOnce) {
    // A multiset, because a set would hide an arena that two unlocks give away; the count below
    // must be exactly 1.
    std::multiset<std::string> unlocked;
    for (const std::string& path : Content::List("campaign/unlocks/arenas")) {
        for (const Template& arena : LoadAsset<SponklerUnlockableArenaAsset>(path)->Value())
            unlocked.insert(arena.Name());
    }
    for (const Template& arena : LoadAsset<ArenaGroupAsset>("arenas/all")->All()) {
        SCOPED_TRACE(arena.Name());
        EXPECT_EQ(unlocked.count(arena.Name()), 1);
        std::set<EntryModeType> types;
        for (const auto& mode : arena->GetAllInChildren<IDuelArenaEntryMode>()) types.insert(mode->Type());
        EXPECT_TRUE(types.contains(EntryModeType::Standard) && types.size() > 1);
        // An obstacle that no entry mode lists would never come into play.
        for (const Ref<Object>& obstacle : arena->Find("Obstacles")->Children()) {
            const auto lists = [&](Ref<EntryModeProps> props) { return props->HasProp(obstacle); };
            EXPECT_TRUE(std::ranges::any_of(arena->GetAllInChildren<EntryModeProps>(), lists)) << obstacle->Name();
        }
    }
}

TEST_F(ArenaTest, AFlingShowsOnlyItsOwnPropsAndThrowsBothAtTheDraw) {
    const Ref<DuelArena> arena = Stage("arenas/boardwalk", "Springboards");
    EXPECT_TRUE(arena->PropContainer()->Find("Left Spring")->IsActive());
    EXPECT_FALSE(arena->PropContainer()->Find("Left Barrel")->IsActive());
    int flings = 0;
    GameplayEvents::OnCharacterFling.Add(this, [&] { ++flings; });

    arena->EnterMode();
    RunSeconds(0.5f);
    // The event comes once for the fling as a whole, although it throws both duellists.
    EXPECT_EQ(flings, 1);
    // Half a second in, both must be off the ground and not yet flung out to the sides.
    for (const Ref<Character>& each : {arena->Player1(), arena->Player2()}) {
        EXPECT_GT(each->Owner()->Position().y, 1);
        EXPECT_LT(std::abs(each->Owner()->Position().x), 4);
    }
}

TEST_F(ArenaTest, AHungDuellistDanglesUntilItIsHitAndThenHasItsWeaponHandBack) {
    Stage("arenas/sunset_pier", "Catch of the Day")->EnterMode();
    RunSeconds(4);
    // Hanging by the feet: the left one is more than 1 above the head.
    EXPECT_GT(At(ParticleCategory::LeftFoot).y, At(ParticleCategory::Head).y + 1);

    // The hit must free the duellist, who then gets up, and the left hand's magnet has to be on
    // again.
    Knock(Axis::Left, 2000, 0.25f);
    ASSERT_TRUE(RunUntil([&] { return IsUpright(); }));
    EXPECT_TRUE(controller->GetMagnet(ParticleCategory::LeftHand)->Active());
}

TEST_F(ArenaTest, ALoosePropIsHeldAndHiddenUntilActivatedAndAgainOnceRestored) {
    const auto prop = Spawn("{extends: arenas/props/meteor, position: [0, 5, 0], with: {shape: scenery/common/rock}}")
                          ->GetComponent<ArenaProp>();
    // The second round repeats the checks on the restored prop, so RestoreInitialState has to
    // bring back its place, its hold and its hiding.
    for (int round = 0; round < 2; ++round) {
        // The same half second drops the prop below 4.5 once it is active, so staying at 5 shows
        // that it is held.
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(prop->Owner()->Position().y, 5);
        EXPECT_FALSE(prop->GetInChildren<Renderer>()->IsEnabled());
        prop->Activate();
        RunSeconds(0.5f);
        EXPECT_LT(prop->Owner()->Position().y, 4.5f);
        EXPECT_TRUE(prop->GetInChildren<Renderer>()->IsEnabled());
        prop->RestoreInitialState();
    }

    // The group can't be set from outside: the call is logged and the prop remains its own group.
    prop->SetDamageableGroup({});
    EXPECT_EQ(prop->DamageableGroup().Get(), static_cast<IDamageableGroup*>(prop.Get()));
    EXPECT_TRUE(HasLogged("Unsupported operation. PhysicsProp.DamageableGroup cannot be assigned externally."));
}

TEST_F(ArenaTest, ABouncerFellsOnlyOnceActivated) {
    Enter();
    const auto bouncer = Spawn("{extends: arenas/props/bouncer, position: [5, 0, 0]}")->GetComponent<Bouncer>();
    // The collision is reported by hand, in the same way before and after Activate, so nothing but
    // the activation can make the difference.
    bouncer->OnJellyCollisionEnter({.character = character});
    EXPECT_FALSE(character->IsFalling());
    bouncer->Activate();
    bouncer->OnJellyCollisionEnter({.character = character});
    EXPECT_TRUE(character->IsFalling());
}

TEST_F(ArenaTest, ASlateWithIntervalsGoesOffAgainAndAgainUntilDeactivated) {
    const auto geyser = Spawn("{extends: arenas/props/geyser}")->GetComponent<Slate>();
    const auto isUp = [&] { return geyser->Owner()->Find("Lid")->Position().y > 1; };
    Enter(Sponkler::Default, {0, 0.14f, 0});
    // Nobody has activated it, so a character standing on it must not set it off.
    EXPECT_FALSE(RunUntil(isUp, 3));

    geyser->Activate();
    ASSERT_TRUE(RunUntil(isUp, 3));
    // The lid's rise has to carry the character up, not pass through.
    EXPECT_TRUE(RunUntil([&] { return At(ParticleCategory::Head).y > 2.3f; }, 1));
    // Lets the lid come down, or the next check would still see the first burst.
    RunSeconds(1);
    EXPECT_TRUE(RunUntil(isUp, 5));
    RunSeconds(1);
    geyser->Deactivate();
    // One second longer than the wait allowed for the repeat above, so a further burst would be
    // noticed.
    EXPECT_FALSE(RunUntil(isUp, 6));
}

}  // namespace
}  // namespace Brennik::Tolvik
