/*
 * Spawns a small scene whose Animator drives a child named Lamp, runs the world for a set time and
 * compares the child with values worked out from the clip. Build hands both components to the test
 * body. Frames last 1/60 s, so RunFrames(30) moves a clip at normal speed on by half a second.
 */
#include "engine/motion/animator.h"

#include <gmock/gmock.h>

#include "engine/scene/content.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

struct AnimatedLamp : Component {
    void Chime() { ++chimes; }

    float glow = 0;
    Color color;
    std::string word;
    // Left out of REFLECT and changed only by Chime, so it counts the clip events that reached the
    // lamp.
    int chimes = 0;

    REFLECT(AnimatedLamp, Component, glow, color, word)
};
REGISTER(AnimatedLamp)
REGISTER_COMMAND(AnimatedLamp, Chime)

class AnimatorTest : public WorldTest {
protected:
    // The text follows "Animator:" directly, so fields must be a space and a flow map, or a
    // newline and lines indented deeper than Animator.
    void Build(const std::string& fields) {
        const Ref<Object> root = Spawn(
            "children: {Lamp: {position: [0, 1, 0], components: {AnimatedLamp: {}}}}\n"
            "components:\n  Animator:" +
            fields);
        animator = root->GetComponent<Animator>();
        lamp = root->GetInChildren<AnimatedLamp>();
    }

    Ref<Animator> animator;
    Ref<AnimatedLamp> lamp;
};

TEST_F(AnimatorTest, ATriggerPlaysAllKindsOfTrackAndThenFadesBackToRest) {
    Build(R"(
    states:
      Idle: {fade: 0.5}
      Fire:
        then: Idle
        clip:
          tracks:
            Lamp:
              move: {0: [0, 0, 0], 1: [2, 0, 0], ease: Linear}
              AnimatedLamp.color: {0: "#000000", 1: "#ff0000"}
              AnimatedLamp.word: {0: ready, 0.4: bang}
              active: {0: true, 0.9: false}
          events: {0: Lamp.Chime, 1: Lamp.Chime})");
    animator->SetTrigger("Fire");
    RunFrames(30);
    EXPECT_EQ(animator->StateLength(), 1);
    // The move track adds to the rest position: half of (2, 0, 0) on top of (0, 1, 0).
    EXPECT_NEAR(glm::distance(lamp->Owner()->Position(), Vec3(1, 1, 0)), 0, 1e-3);
    EXPECT_NEAR(lamp->color.r, 0.5f, 1e-3);
    EXPECT_EQ(lamp->word, "bang");
    // Frame 65 is 1.08 s: Fire ended at 1 s and the 0.5 s fade has barely begun, so the lamp is
    // still inactive and near x = 2.
    RunFrames(35);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(lamp->Owner()->IsActive());
    EXPECT_GT(lamp->Owner()->Position().x, 1.5f);
    // Frame 95 is 1.58 s, just past the end of the fade at 1.5 s.
    RunFrames(30);
    EXPECT_EQ(lamp->Owner()->Position(), Vec3(0, 1, 0));
    EXPECT_TRUE(lamp->Owner()->IsActive());
    EXPECT_EQ(lamp->chimes, 2);
}

TEST_F(AnimatorTest, ParametersDriveLayersSideBySide) {
    Build(R"(
    states: {Hum: {clip: {loop: true, length: 0.5, events: {0: Lamp.Chime}}}}
    transitions: [{to: Hum, when: Charging}, {from: Hum, to: Idle, when: not Charging}]
    layers:
      - name: Glow
        states: {Lit: {clip: {tracks: {Lamp: {AnimatedLamp.glow: 4}}}}}
        transitions: [{to: Lit, when: Heat > 0.5}])");
    animator->SetBool("Charging", true);
    animator->SetFloat("Heat", 0.4f);
    animator->SetSpeed(2);
    RunSeconds(0.9f);
    // At speed 2, 0.9 s covers 1.8 s of the clip, so its 0.5 s loop starts at 0, 0.5, 1 and 1.5.
    EXPECT_EQ(lamp->chimes, 4);
    EXPECT_EQ(lamp->glow, 0);

    animator->SetBool("Charging", false);
    animator->SetFloat("Heat", 0.6f);
    animator->SetLayerWeight(animator->LayerIndex("Glow"), 0.5f);
    RunSeconds(1);
    EXPECT_EQ(lamp->chimes, 4);
    // Half the layer's weight gives the mean of the rest value 0 and the track's 4.
    EXPECT_EQ(lamp->glow, 2);
}

TEST_F(AnimatorTest, ASlotTakesAnotherClipAndDisablingPausesWhileDeactivatingStartsOver) {
    Content::AddText("clips/grow", "{type: Clip, tracks: {Lamp: {scale: {0: 1, 2: 3, ease: Linear}}}}");
    Build(" {states: {Taunt: {slot: Dance}}}");
    animator->OverrideClip("Dance", LoadAsset<Clip>("clips/grow"));
    animator->Play("Taunt");
    EXPECT_EQ(animator->StateLength(), 2);
    RunFrames(60);
    animator->SetEnabled(false);
    RunFrames(60);
    animator->SetEnabled(true);
    // One second of two takes the scale from 1 to 2; had the disabled frames counted, it would be
    // 3.
    EXPECT_NEAR(lamp->Owner()->LocalScale().y, 2, 1e-3);

    animator->Owner()->SetActive(false);
    animator->Owner()->SetActive(true);
    RunFrames();
    EXPECT_EQ(lamp->Owner()->LocalScale(), Vec3(1));
}

TEST_F(AnimatorTest, MistakesAreFoundAtLoad) {
    const std::pair<const char*, const char*> cases[]{
        {"{clip: {tracks: {Lump: {scale: 2}}}}", "Lump"},
        {"{clip: {tracks: {Lamp: {AnimatedLamp.glo: 2}}}}", "AnimatedLamp.glow"},
        {"{clip: {tracks: {Lamp: {scale: {1: 2, 0.5: 1}}}}}", "must rise"},
        {"{clip: {tracks: {Lamp: {scale: big}}}}", "doesn't fit"},
        {"{clip: {events: {0: Chim}}}", "unknown command"},
        {"{then: Nowhere}", "Nowhere"},
    };
    for (const auto& [state, words] : cases) {
        // The doubled braces come out single, giving " {states: {A: ...}}" around the state.
        EXPECT_THAT([&] { Build(fmt::format(" {{states: {{A: {}}}}}", state)); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(words)));
    }
}

}  // namespace
}  // namespace Brennik
