/*
 * Plays the game's sounds through a loaded Audio scene and judges them in two ways: by the names
 * of the groups whose voices are sounding, and by the samples that a recorder renders from the
 * mix. Weapon sounds are brought in by templates, so a test that needs them loads them first. Many
 * checks follow directly on a call, with no frame run between, to catch exactly what that call
 * started.
 */
#include "platform/audio/game_audio.h"

#include "engine/audio/audio_manager.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/content.h"
#include "platform/audio/game_audio_mixer.h"
#include "platform/audio/game_music_player.h"
#include "platform/audio/prop_audio_triggers.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

namespace Keys = GameAudioKeys;
using Keys::Weapon::WeaponAction;
using Names = std::vector<std::string>;

class GameAudioTest : public WorldTest {
protected:
    GameAudioTest() { Scenes::Load("Audio"); }

    // The weapon's sounds last only as long as the returned object: destroying it ends its loops
    // and takes its keys away.
    static Ref<Object> LoadWeapon(const std::string& name) {
        return Instantiate(Template::Load("weapons/sounds/" + name));
    }
    static void LoadAllWeapons() {
        for (const std::string& path : Content::List("weapons/sounds")) Instantiate(Template::Load(path));
    }
    static AudioManager& Manager() { return *AudioManager::Instance(); }

    static Names Playing() {
        Names names;
        for (const Ref<Voice>& voice : Manager().Voices()) names.push_back(voice->Group().name);
        return names;
    }

    template <class Action, class Expect>
    static void PlayEvery(const Expect& expectSound) {
        for (const Action action : ValuesOf<Action>()) {
            const std::string key = GetSoundGroup(action);
            if (action != Action::None) expectSound(key, [&] { GameAudio::PlayOneShot(key); });
        }
    }

    /// The highest sample of the mix over the next seconds.
    float RecordPeak(float seconds) {
        if (!recorder) recorder = AudioOutput::OpenRecorder();
        std::vector<float> samples;
        // Assumes 60 frames a second: 0.5 seconds are 30 frames of SoundRate / 60 each. Less than
        // one frame's time would leave samples empty, for which max is undefined.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            RunFrames();
            recorder->Render(SoundRate / 60, samples);
        }
        // max compares by the projection but returns the sample itself, so a peak of -0.9 still
        // needs the outer abs.
        return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
    }

    Ref<Object> source = Object::Create("Source");
    std::unique_ptr<AudioOutput> recorder;
};

// The fixture fails on every key that is reported missing.
TEST_F(GameAudioTest, EveryKeyThatTheGameCanBuildHasASound) {
    LoadAllWeapons();
    // Fails for a call that asks for no sound, such as one that builds a key but then doesn't play it.
    const auto expectSound = [](const std::string& what, const std::function<void()>& play) {
        const int before = Manager().Requests();
        play();
        EXPECT_GT(Manager().Requests(), before) << what << " asked for no sound";
    };
    // Whatever is made of it is meant to be heard not at all.
    const auto expectSoundOf = [&](MaterialType material, const std::string& what, const std::function<void()>& play) {
        if (material == MaterialType::Silent) return play();
        expectSound(what, play);
    };
    for (const WeaponName weapon : ValuesOf<WeaponName>()) {
        const std::string name(NameOf(weapon));
        expectSound(name + " equipped", [&] { GameAudio::WeaponEquipped(weapon); });
        for (const MaterialType material : ValuesOf<MaterialType>())
            expectSoundOf(material, fmt::format("{} on {}", name, material),
                          [&] { GameAudio::PlayWeaponMaterialHit(weapon, material, {}); });
        for (const WeaponSkin skin : ValuesOf<WeaponSkin>()) {
            expectSound(fmt::format("{} {} fired", name, skin), [&] { GameAudio::WeaponFire(weapon, skin, source); });
            // Not wrapped in expectSound, so an action may ask for nothing here; only a key
            // reported missing fails.
            for (const WeaponAction action : ValuesOf<WeaponAction>())
                GameAudio::WeaponActionLoop(weapon, skin, action, source);
        }
    }
    for (const MaterialType material : ValuesOf<MaterialType>()) {
        expectSoundOf(material, fmt::format("{} shattered", material),
                      [&] { GameAudio::PlayObjectMaterialShatter(material, source); });
        for (const bool isDebris : {false, true})
            expectSoundOf(material, fmt::format("{} impact", material),
                          [&] { GameAudio::Impact(material, source, isDebris); });
    }
    for (const Sponkler character : ValuesOf<Sponkler>())
        expectSound(fmt::format("{} dancing", character), [&] { GameAudio::CelebrationDance(source, character); });
    for (const auto length : ValuesOf<Keys::Character::VOLength>())
        expectSound(fmt::format("explaining {}", length), [&] { GameAudio::InfoExplain(source, length); });
    for (int health = 0; health < 40; ++health) GameAudio::BodyHit(HitArea::Head, 1, float(health), false, source);
    for (const auto say :
         {GameAudio::Taunt, GameAudio::DeathByFalling, GameAudio::OnJumpChargeUp, GameAudio::OnJumpRelease})
        expectSound("a voice", [&] { say(source); });

    using namespace Keys::UI;
    PlayEvery<Duel::Action>(expectSound);
    PlayEvery<StarBar::Action>(expectSound);
    PlayEvery<SkillMission::Action>(expectSound);
    PlayEvery<PostTournament::Action>(expectSound);
    PlayEvery<Generic::Action>(expectSound);
    PlayEvery<Overlay::Action>(expectSound);
    PlayEvery<MainMenu::Action>(expectSound);
    PlayEvery<Keys::Miscellaneous::Action>(expectSound);
    for (const char* key :
         {Stinger::SkillMission_OneStar, Stinger::Duel_Win, Stinger::Tournament_Win, Stinger::Duel_Lose,
          Stinger::DeathCamera, Duel::ScreenShowWeapon_AnimEnter, Duel::ScreenShowWeapon_AnimExit,
          Duel::ScreenShowPlayersLeft_AnimEnter, Duel::ScreenShowPlayersLeft_AnimExit, Keys::Character::BodyHitGround,
          Keys::Miscellaneous::Fanfare, Keys::Miscellaneous::ValidHit, Keys::Debug::DebugShot,
          Keys::Debug::DebugMusicLoop, Keys::InteractiveMusic::DuelPostRoll})
        expectSound(key, [&] { GameAudio::PlayOneShot(key); });
    GameMusicPlayer::Instance()->OnEnterSkeetMission();

    // No frame has been run since the first call, so everything requested is heard together here.
    // The margin of 0.0001 allows for rounding.
    EXPECT_LE(RecordPeak(0.5f), 1.0001f) << "all of them at once must not clip";
}

// Two shots, the hit that knocks out, its cries, the stinger and the crowd, all at once and close by. The limiter
// would bring a louder mix down to full scale, so a peak below that is headroom of the mix's own.
TEST_F(GameAudioTest, TheLoudestMomentOfADuelLeavesHeadroom) {
    GameMusicPlayer::Instance()->OnEnterDuel();
    LoadWeapon("crossbow");
    LoadWeapon("ko_gun");
    // Opens the recorder and lets the duel music play for a second, so that the burst below falls
    // on top of it. The peak itself isn't needed.
    RecordPeak(1);
    GameAudio::WeaponFire(WeaponName::Crossbow, WeaponSkin::Default, source);
    GameAudio::WeaponFire(WeaponName::KOGun, WeaponSkin::Default, source);
    GameAudio::PlayWeaponMaterialHit(WeaponName::Crossbow, MaterialType::Rubber, source->Position());
    GameAudio::BodyHit(HitArea::Head, 100, 0, false, source);
    GameAudio::CriticalHit();
    GameAudio::PlayOneShot(Keys::UI::Stinger::DeathCamera);
    GameAudio::PlayOneShot(GetSoundGroup(Keys::UI::Generic::Action::CrowdYay));
    // 10^(-1/20) is about 0.891, one decibel below full scale.
    EXPECT_LT(RecordPeak(2), std::pow(10.0f, -1.0f / 20));
}

TEST_F(GameAudioTest, AnUnknownKeyIsReportedOnlyWhileThereIsAManager) {
    GameAudio::PlayOneShot("No Such Sound");
    // Taking the failure out also keeps the fixture from failing the test over it. The second
    // unknown key below is not taken, so it must not be reported at all.
    EXPECT_EQ(TakeFailures().size(), 1u);

    Scenes::Unload("Audio");
    RunFrames();
    GameAudio::PlayOneShot("Nor This One");
    GameAudio::Pause();
    GameMusicPlayer::Instance()->OnEnterMainMenu();
    bool reached = false;
    // The callback has to come even without the Audio scene, or whoever waits for the transition
    // would wait for ever.
    GameAudioMixer::Instance()->TransitionToOnPauseSnapshot(0.1f, [&] { reached = true; });
    EXPECT_TRUE(RunUntil([&] { return reached; }));
}

TEST_F(GameAudioTest, MomentsPlayTheirSounds) {
    LoadAllWeapons();
    // The order of names counts, since the lists are compared as they stand. The gold skin adds
    // its flair to the default shot, the crossbow's own hit comes before that of the glass, and a
    // hit that leaves health at 0 adds the cry and the camera hit only when the flag is false.
    const std::pair<std::function<void()>, Names> cases[] = {
        {[&] { GameAudio::WeaponFire(WeaponName::Flintlock, WeaponSkin::Gold, source); },
         {"Flintlock Default Shot", "SkinFlair Gold Shot"}},
        {[] { GameAudio::PlayWeaponMaterialHit(WeaponName::Crossbow, MaterialType::Glass, {}); },
         {"Crossbow Hit Default", "Generic Hit Glass"}},
        {[] { GameAudio::PlayWeaponMaterialHit(WeaponName::Revolver, MaterialType::Default, {}); },
         {"Generic Hit Default"}},
        {[] { GameAudio::PlayWeaponMaterialHit(WeaponName::Crossbow, MaterialType::Silent, {}); }, {}},
        {[&] { GameAudio::BodyHit(HitArea::Head, 9, 0, true, source); }, {"BodyHit BounceBullet"}},
        {[&] { GameAudio::BodyHit(HitArea::Head, 9, 0, false, source); },
         {"BodyHit BounceBullet", "VO Character Death", "DeathCamera Hit"}},
        {[] { GameAudio::WeaponEquipped(WeaponName::Minigun); }, {"UI MainMenu ButtonGunLocked"}},
    };
    for (const auto& [moment, expected] : cases) {
        moment();
        EXPECT_EQ(Playing(), expected);
        // Voices left from one moment would show up in the next one's list, so the test stops if
        // they don't end.
        ASSERT_TRUE(RunUntil([] { return Playing().empty(); }));
    }
    GameAudio::StarbarPoint(4);
    EXPECT_FLOAT_EQ(Manager().Voices().at(0)->Pitch(), 1.6f);
}

TEST_F(GameAudioTest, LoopsEndWithTheirHandleTheirObjectTheirWeaponOrTheirVoiceLimit) {
    const Ref<Object> sounds = LoadWeapon("wand");
    const auto trail = [&] {
        return GameAudio::WeaponActionLoop(WeaponName::Wand, WeaponSkin::Toy, WeaponAction::Trail, source);
    };

    PlaySoundResult sound = trail();
    source->SetPosition({3, 0, 0});
    RunSeconds(5);
    EXPECT_EQ(sound->Position(), Vec3(3, 0, 0));
    GameAudio::StopSoundByResultReference(sound);
    EXPECT_EQ(Playing(), Names{});

    sound = trail();
    source->SetActive(false);
    RunFrames();
    EXPECT_FALSE(sound);
    source->SetActive(true);

    sound = trail();
    // Six trails are asked for in all, but only two may sound at once, so the first must have
    // given way.
    for (int i = 0; i < 5; ++i) trail();
    RunSeconds(1);
    EXPECT_FALSE(sound);
    EXPECT_EQ(Playing().size(), 2u);

    Destroy(sounds);
    RunFrames(2);
    EXPECT_EQ(Playing(), Names{});
    EXPECT_FALSE(GameAudio::HasKey("Wand Default Shot"));

    // The fade begins after 1 second and ends at 1.5: the sound is there at 1.3 and gone at 1.7.
    GameAudio::PlaySoundAndFadeAfterSeconds(Keys::Debug::DebugMusicLoop, 1, 0.5f);
    RunSeconds(1.3f);
    EXPECT_EQ(Playing().size(), 1u);
    RunSeconds(0.4f);
    EXPECT_EQ(Playing(), Names{});
}

TEST_F(GameAudioTest, TheDuelsCuesLeadIntoOneAnotherHoweverEarlyThePlayerDraws) {
    const Ref<GameMusicPlayer> music = GameMusicPlayer::Instance();
    // With 0.5 seconds the player draws during the pre-roll, with 12 when the loop has taken over;
    // both must end in the duel loop alone. The second pass starts from that loop, so the menu
    // music must also replace it.
    for (const float hesitation : {0.5f, 12.0f}) {
        music->OnEnterMainMenu();
        RunSeconds(1);
        EXPECT_EQ(Playing(), Names{"Music MainMenu Loop"});
        music->OnEnterPreDuelSuspense();
        RunSeconds(hesitation);
        EXPECT_EQ(Playing().back(), hesitation < 1 ? "Music Suspense PreRoll" : "Music Suspense Loop");
        music->OnExitPreDuelSuspense();
        RunSeconds(10);
        EXPECT_EQ(Playing(), Names{"Music Duel Loop"});
    }
    GameAudio::PlayOneShot(Keys::UI::Stinger::DeathCamera);
    RunSeconds(1);
    EXPECT_EQ(Playing(), Names{"UI Stinger DeathCamera"});
}

TEST_F(GameAudioTest, PausingAndMutingAreHeardInTheMix) {
    constexpr float heard = 0.03f, silent = 0.001f;
    GameMusicPlayer::Instance()->OnEnterMainMenu();
    EXPECT_GT(RecordPeak(1), heard);

    Time::SetScale(0);
    GameAudio::Pause();
    // Recorded only to let the pause settle before the silence is measured.
    RecordPeak(0.5f);
    const Ref<Voice> tune = Manager().Voices().at(0);
    const float heldAt = tune->Playhead();
    GameAudio::Taunt(source);
    EXPECT_LT(RecordPeak(0.5f), silent);
    GameAudio::GeneralButtonClick();
    EXPECT_GT(RecordPeak(0.5f), heard);
    // Exact equality is right because a paused voice keeps its place while the two half seconds
    // above are rendered.
    EXPECT_EQ(tune->Playhead(), heldAt);

    GameAudio::Mute(true);
    GameAudio::Unpause();
    EXPECT_LT(RecordPeak(0.5f), silent);
    GameAudio::Mute(false);
    EXPECT_GT(RecordPeak(0.5f), heard) << "switching the sound off in the pause must not leave the buses paused";
}

TEST_F(GameAudioTest, ASoundIsHeardFromItsSideOfTheCamera) {
    Spawn("{rotation: [0, 90, 0], tag: MainCamera, components: {Camera: {}}}");
    recorder = AudioOutput::OpenRecorder();
    GameAudio::PlayOneShot(Keys::Debug::DebugShot, Vec3(5, 0, -5));
    RunFrames();
    std::vector<float> samples;
    recorder->Render(SoundRate / 10, samples);
    std::array<float, 2> energy{};
    // The samples alternate between left and right, so even indexes add to energy[0] and odd ones
    // to energy[1]. Squares keep positive and negative samples from cancelling out.
    for (size_t i = 0; i < samples.size(); ++i) energy[i % 2] += samples[i] * samples[i];
    EXPECT_GT(energy[1], 2 * energy[0]);
    EXPECT_GT(energy[0], 0);
}

TEST_F(GameAudioTest, OverlappingPausesEndWhereTheyBegan) {
    GameMusicPlayer::Instance()->OnEnterDuel();
    const Ref<GameAudioMixer> mixer = GameAudioMixer::Instance();
    const Ref<MixSnapshot> before = mixer->CurrentSnapshot();

    GameAudio::Pause();
    GameAudio::Pause();
    RunFrames(3);
    // Pauses aren't counted: one Unpause ends both.
    GameAudio::Unpause();
    RunSeconds(1);
    EXPECT_FALSE(Manager().Bus("Weapons").paused);
    EXPECT_EQ(mixer->CurrentSnapshot(), before);

    GameAudio::Mute(true);
    // A pause while muted leaves the weapons bus running, and undoing both has to bring back the
    // first snapshot.
    GameAudio::Pause();
    RunSeconds(1);
    EXPECT_FALSE(Manager().Bus("Weapons").paused);
    GameAudio::Mute(false);
    GameAudio::Unpause();
    EXPECT_EQ(mixer->CurrentSnapshot(), before);
}

TEST_F(GameAudioTest, ABumpSoundsWhenItIsHardEnoughAndNotTooSoon) {
    const Ref<Object> prop = Spawn("components: {HitSoundOnCollision: {objectType: HeadHit}}");
    // Earlier sounds are stopped just before the contact, so the result names only what this bump
    // set off.
    const auto bumpAfter = [&](float seconds, float speed) {
        RunSeconds(seconds);
        GameAudio::StopGameplaySounds();
        prop->GetComponent<HitSoundOnCollision>()->OnContactBegin({.relativeVelocity = {0, speed, 0}});
        return Playing();
    };
    const Names both{"Generic Impact Default", "Misc HeadHit"};
    // The prop is still silent 0.1 seconds after spawning. At 4.9 the bump is too soft and starts
    // no new wait, since one at 5 sounds 0.1 seconds later; after that one, 0.1 seconds is too
    // soon. Switching the prop off and on lifts the wait, so 0.05 is enough.
    EXPECT_EQ(bumpAfter(0.1f, 9), Names{});
    EXPECT_EQ(bumpAfter(0.3f, 4.9f), Names{});
    EXPECT_EQ(bumpAfter(0.1f, 5), both);
    EXPECT_EQ(bumpAfter(0.1f, 9), Names{});
    prop->SetActive(false);
    prop->SetActive(true);
    EXPECT_EQ(bumpAfter(0.05f, 9), both);
}

TEST_F(GameAudioTest, ADuckInPlayQuacksFromItsOwnAnimation) {
    Instantiate(Template::Load("targets/duck"));
    // Nothing here asks for the sound, so it has to come from the duck itself within the time
    // limit of 7.
    EXPECT_TRUE(RunUntil([] { return std::ranges::count(Playing(), "Misc RubberDuckVocal") > 0; }, 7));
}

TEST_F(GameAudioTest, BakedClipsAreAudibleLeaveHeadroomAndLoopWithoutAClick) {
    for (const std::string& path : Content::List("audio/sounds", SoundBank::Ending)) {
        for (const SoundGroup& group : LoadAsset<SoundBank>(path)->groups) {
            const SoundClip& clip = group.clips.at(0);
            SoundReader reader(Content::Locate(clip.file).value());
            const std::vector<float> start = reader.Read(4 * SoundRate);
            ASSERT_FALSE(start.empty()) << group.name;
            EXPECT_GT(std::ranges::max(start), 0.01f) << group.name;
            EXPECT_LT(std::ranges::max(start), 0.98f) << group.name;
            if (!group.loop) continue;

            const std::vector<float> rest = reader.Read(int(clip.duration * SoundRate));
            // rest is empty when the clip fits into the first read, and then its end lies in
            // start.
            const std::span end = std::span(rest.empty() ? start : rest).last(SoundRate / 10);
            reader.Seek(0);
            EXPECT_EQ(reader.Read(4 * SoundRate), start) << group.name;
            const size_t frame = reader.Channels();
            // A floor for clips that end almost flat, where the limit would otherwise shrink to
            // nearly nothing.
            float steepest = 0.005f;
            // Steps of one frame compare samples of the same channel: in stereo, i with i - 2.
            for (size_t i = frame; i < end.size(); ++i)
                steepest = std::max(steepest, std::abs(end[i] - end[i - frame]));
            // The jump from the last frame back to the first sample must stay below twice the
            // steepest step near the end: with 0.01 there, below 0.02.
            EXPECT_LT(std::abs(start[0] - end[end.size() - frame]), 2 * steepest) << group.name;
        }
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
