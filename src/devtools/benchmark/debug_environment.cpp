/*
 * Runs a benchmark from start to end: each `TestData` sets the time steps, spawns two armed
 * characters that aim at each other, measures the frames for `duration` seconds, posts the record
 * and clears up. `BenchmarkSequence` has to come first, because it fills `qualityData` and
 * `poseController`, which the other methods use without a check. The runs share the spawners, the
 * `characters` array and the countdown, so they are awaited one after another and never overlap.
 * After the last one the game reboots.
 */
#include "characters/character_builder.h"
#include "devtools/benchmark/debug_feedback.h"
#include "engine/softbody/soft_body.h"
#include "framework/scenes/scene_helper.h"
#include "online/telemetry/form_records.h"
#include "platform/quality/quality_settings.h"
#include "props/spawners/character_spawner.h"
#include "props/targets/target_motion.h"
#include "stage/camera/duel_camera.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

namespace {

using namespace Quality;

/// One run of the benchmark.
struct TestData {
    Template characterTemplate;  // none keeps the spawners' own
    bool interpolation = false;
    float fixedTimestep = 0;  // for both, 0 takes the quality level's
    float maximumAllowedTimestep = 0;

    REFLECT_RECORD(characterTemplate, interpolation, fixedTimestep, maximumAllowedTimestep)
};

/// Measures the frames while two characters aim at each other, run after run, and then boots the game. The records go
/// to whatever sample runner and broadcaster are installed.
class DebugEnvironment final : public Component {
    void OnStart() override { Start(BenchmarkSequence()); }

    Routine BenchmarkSequence() {
        // Read once, before any run, because `Apply` falls back on these values.
        qualityData = extraQualitySettings->GetQualityData(QualityLevels::Get().Current());
        QualitySettingsHelper::ApplyExtraQualitySettings(qualityData);
        poseController = object->AddComponent<PoseController>();
        const Ref<DuelCamera> camera = Scenes::Find<DuelCamera>();
        // The camera follows the spawners' owners and not the characters, which are built anew in
        // each run, so one set-up serves them all.
        camera->AddTarget(DuelCameraAngle::Gameplay, {spawners[0]->Owner(), spawners[1]->Owner()});
        camera->SetActiveCamera(DuelCameraAngle::Gameplay);

        for (const TestData& run : data) co_await RunSequence(run);
        Helpers::SceneHelper::Reboot();
    }

    Routine RunSequence(TestData run) {
        Apply(run);
        poseController->SetIsAiming(true);
        ball->SetSwaying(true);
        // Each spawn is awaited, so both entries of `characters` are filled before the two are
        // aimed at each other.
        for (size_t i = 0; i < spawners.size(); ++i) co_await SpawnCharacter(spawners[i], i);
        characters[0]->SetTarget(characters[1]->PoseAimTarget());
        characters[1]->SetTarget(characters[0]->PoseAimTarget());

        feedbackController.Transition(true);
        FrameTimeMeasurement measurement(duration);
        // One pass a second. A `duration` of 15 shows 15 down to 1; 2.5 would show 2, 1 and 0 and
        // take three seconds.
        for (float remaining = duration; remaining > 0; --remaining) {
            feedbackController.SetCountdownText(std::floor(remaining));
            co_await Seconds(1);
        }
        // Taken before the characters stop aiming and are torn down, so that the clearing up stays
        // out of the record.
        const auto record = measurement.End("DebugEnvironment", {characters[0]->Name(), characters[1]->Name()});

        // The pose controller outlives the run, so the groups added in `SpawnCharacter` have to
        // come out again, or they would pile up from run to run.
        for (const Ref<Character>& character : characters) {
            character->SetTarget(nullptr);
            poseController->RemoveConstraintGroup(character->PoseConstraints());
        }
        poseController->SetIsAiming(false);
        co_await Seconds(1);
        feedbackController.Transition(false);
        // Awaited, so the next run doesn't start until the post is done.
        co_await StatsBroadcasterLocator::Service()->Post(record);

        for (const Ref<CharacterSpawner>& spawner : spawners) spawner->Teardown();
        ball->Restore();
        co_await Seconds(1);
    }

    void Apply(const TestData& run) const {
        // Both steps are set in every run, so a run with 0 gets the quality level's value and not
        // what the run before it used.
        Time::SetFixedDelta(run.fixedTimestep > 0 ? run.fixedTimestep : qualityData.fixedTimestep);
        Time::SetMaxDelta(run.maximumAllowedTimestep > 0 ? run.maximumAllowedTimestep
                                                         : qualityData.maximumAllowedTimestep);
        if (!run.characterTemplate) return;
        for (const Ref<CharacterSpawner>& spawner : spawners) {
            const Ref<RandomCharacterSpawner> random = spawner.As<RandomCharacterSpawner>();
            if (!random) continue;
            if (run.interpolation)
                run.characterTemplate->GetInChildren<SoftBody>(Include::Inactive)->SetInterpolation(true);
            // A list of one leaves the random spawner no choice.
            random->SetTemplate({run.characterTemplate});
        }
    }

    // Finishes only when the character reports itself initialized, looking once a frame, so that
    // the measurement starts with both ready. The weapon is drawn at random for each character, so
    // runs can differ in more than their settings.
    Routine SpawnCharacter(Ref<CharacterSpawner> spawner, size_t index) {
        spawner->Activate();
        const Ref<Character> character =
            CharacterBuilder(spawner->FirstTarget()).Weapon(weapons->GetRandomWeaponCase()->Default()).Build();
        characters[index] = character;
        character->ResetAim();
        character->SetShooting(true);
        poseController->AddConstraintGroup(character->PoseConstraints(), true);
        while (!character->GetInfo().IsInitialized()) co_await NextFrame();
    }

    Ref<ExtraQualitySettings> extraQualitySettings;
    Ref<Armory> weapons;
    Ref<SineWaveMotion> ball;
    // Entry i here spawns entry i of `characters`.
    std::array<Ref<CharacterSpawner>, 2> spawners;
    float duration = 15;  // of each run
    std::vector<TestData> data;

    QualityData qualityData;
    UIDebugFeedbackController feedbackController;
    Ref<PoseController> poseController;
    std::array<Ref<Character>, 2> characters;

    REFLECT(DebugEnvironment, Component, extraQualitySettings, weapons, ball, spawners, duration, data)
};

}  // namespace

REGISTER(DebugEnvironment)

}  // namespace Brennik::Tolvik
