/*
 * Builds small worlds from YAML text or direct calls and checks how objects, templates, scenes and
 * placement behave. A Tracer component is the probe: its hooks append "name:hook " to the shared
 * string trace, and its counters tell how often it was updated and resumed. The fixture empties
 * trace before a test and TakeTrace empties it at a reading, so an expectation covers just the
 * hooks since the last one. Destruction takes effect at the end of a frame, hence RunFrames before
 * such checks.
 */
#include <gmock/gmock.h>

#include "engine/scene/content.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

using testing::HasSubstr;

std::string trace;

// Has no tie to Component, so GetInChildren<IChime>() and Ref<IChime> have to work through the
// interface alone.
struct IChime {
    virtual ~IChime() = default;
};

class Tune : public Asset {
public:
    int notes = 0;

    REFLECT(Tune, Asset, notes)
};
REGISTER(Tune)

class Tracer : public Component, public IChime {
public:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    Routine Tick() {
        // The count rises after a wait has ended, so starting the routine counts nothing and each
        // resumption adds one.
        for (;; ++ticks) co_await NextFrame();
    }

    int updates = 0;
    int ticks = 0;
    float volume = 1;
    std::vector<Ref<IChime>> chimes;
    Ref<Object> other;
    Ref<Tune> tune;
    Template spawns;

private:
    void OnUpdate() override {
        // Counted before the throw, so an update that fails still shows in updates.
        ++updates;
        if (volume < 0) throw std::runtime_error("too quiet");
    }
    void Note(std::string_view hook) { trace += fmt::format("{}:{} ", Name(), hook); }

    REFLECT(Tracer, Component, volume, chimes, other, tune, spawns)
};
REGISTER(Tracer)

class SceneTest : public WorldTest {
protected:
    SceneTest() { trace.clear(); }

    static std::string TakeTrace() { return std::exchange(trace, {}); }
};

TEST_F(SceneTest, HooksComeInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Ref<Object> root = Spawn(
        "children: {A: {components: {Tracer: {}}}, B: {components: {Tracer: {}}},"
        "           C: {active: false, components: {Tracer: {}}}}");
    // Both creates come before the first enable. C is inactive and gets no hook, neither here nor
    // when it is destroyed.
    EXPECT_EQ(TakeTrace(), "A:create B:create A:enable B:enable ");
    const Ref<IChime> chime = root->GetInChildren<IChime>();
    RunFrames();
    EXPECT_EQ(TakeTrace(), "A:start B:start ");
    Destroy(root);
    // Destroying an object twice, or a child of one already dying, must not run a hook twice.
    Destroy(root);
    Destroy(root->Find("B"));
    EXPECT_TRUE(chime);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "A:disable B:disable A:destroy B:destroy ");
    EXPECT_FALSE(chime);
    EXPECT_EQ(Scenes::ObjectCount(), 0);
}

TEST_F(SceneTest, DisablingStopsUpdatesAndDeactivatingEndsRoutines) {
    const Ref<Object> parent = Object::Create("Parent");
    const Ref<Tracer> tracer = Object::Create("Child", parent)->AddComponent<Tracer>();
    tracer->Start(tracer->Tick());
    RunFrames(2);
    tracer->SetEnabled(false);
    RunFrames(3);
    parent->SetActive(false);
    parent->SetActive(true);
    tracer->SetEnabled(true);
    tracer->volume = -1;
    RunFrames(2);
    // Two enabled frames and two with a negative volume make 4 updates. The routine also runs
    // through the three disabled frames, 2 + 3 = 5, but deactivating the parent ends it, and
    // reactivating does not bring it back.
    EXPECT_EQ(tracer->updates, 4);
    EXPECT_EQ(tracer->ticks, 5);
    EXPECT_THAT(TakeFailures(), testing::Each("too quiet in Tracer::OnUpdate of Parent/Child"));
}

TEST_F(SceneTest, TemplatesExtendEachOtherAndCopiesPointAtTheirOwnParts) {
    Content::AddText("tune", "{type: Tune, notes: 3}");
    Content::AddText("bell", "{params: {volume: 1}, components: {Tracer: {volume: $volume, tune: tune}}}");
    Content::AddText("tower", R"(
params: {volume: 2}
components: {Tracer: {chimes: [Big, Small], other: Big/Clapper}}
children:
  Big: {extends: bell, with: {volume: $volume}, position: [0, 2, 0], children: {Clapper: {}}}
  Small: {extends: bell, components: {Tracer: {other: Big}}}
  Rope: {})");
    // The null removes Rope, which leaves two children, and Small's 0.5 replaces the 1 that bell
    // gives by default.
    Content::AddText("belfry", "{extends: tower, children: {Rope: ~, Small: {components: {Tracer: {volume: 0.5}}}}}");
    Content::AddText("loud", "{extends: belfry, with: {volume: 9}}");

    const Template loud = Template::Load("loud");
    const Ref<Tracer> copy = Instantiate<Tracer>(loud, Vec3(1, 0, 0), FromEuler({0, 0, 90}));
    const Ref<Tracer> big = copy->chimes.at(0).As<Tracer>();
    const Ref<Tracer> small = copy->chimes.at(1).As<Tracer>();
    EXPECT_EQ(copy->Name(), "loud(Clone)");
    EXPECT_EQ(copy->Owner()->ChildCount(), 2);
    EXPECT_EQ(copy->other->PathName(), "loud(Clone)/Big/Clapper");
    // Clapper sits at Big's (0, 2, 0). The quarter turn about z makes that (-2, 0, 0), and the
    // copy's own (1, 0, 0) brings it to (-1, 0, 0).
    EXPECT_LT(glm::distance(copy->other->Position(), Vec3(-1, 0, 0)), 1e-5f);
    EXPECT_EQ(small->other, big->Owner());
    // The 9 from loud replaces tower's 2, and Big's "with" hands it on to bell's parameter.
    EXPECT_EQ(big->volume, 9);
    EXPECT_EQ(small->volume, 0.5f);
    EXPECT_EQ(big->tune, LoadAsset<Tune>("tune"));
    EXPECT_EQ(Scenes::FindAll<Tracer>().size(), 3);
}

TEST_F(SceneTest, AMistakeInContentGetsItsFileLineAndTheNearestName) {
    Content::AddText("tune", "{type: Tune}");
    const std::pair<std::string, std::string> cases[] = {
        {"components: {Tracre: {}}", "unknown component 'Tracre'; did you mean 'Tracer'?"},
        {"components: {Tracer: {volum: 1}}", "unknown field 'volum'; did you mean 'volume'?"},
        {"components: {Tracer: {volume: loud}}", "expected a number, not 'loud'"},
        {"components: {Tracer: {other: Bel}}\nchildren: {Bell: {}}", "unknown object 'Bel'; did you mean 'Bell'?"},
        {"components: {Tracer: {tune: tunne}}", "unknown asset 'tunne'; did you mean 'tune'?"},
        {"components: {Tracer: {spawns: nowhere}}", "unknown template 'nowhere'"},
        {"positon: [1, 2, 3]", "unknown key 'positon'; did you mean 'position'?"},
        {"position: [1, 2]", "expected a list of 3 numbers"},
        {"extends: broken", "this file extends itself"},
        {"tag: again", "'tag' is given twice"},
    };
    for (const auto& [yaml, message] : cases) {
        Content::AddText("broken", "tag: first\n" + yaml);
        EXPECT_THAT([] { Template::Load("broken").Root(); },
                    testing::ThrowsMessage<ContentError>(HasSubstr("content/broken.yaml:2: " + message)));
    }
}

TEST_F(SceneTest, ScenesLiveSideBySideAndTakeTheirObjectsWithThem) {
    Content::AddText("scenes/First", "children: {A: {components: {Tracer: {}}}}");
    Content::AddText("scenes/nested/Second", "children: {B: {components: {Tracer: {other: C}}}, C: {}}");
    Content::Override("Tracer.volume=7");
    Scenes::Load("First");
    // Second is found by its bare name although it lies in a nested folder. Once active it
    // receives newly created objects, so Loose is destroyed with it.
    Scenes::SetActive(Scenes::Load("Second"));
    EXPECT_EQ(TakeTrace(), "A:create A:enable A:start B:create B:enable B:start ");
    EXPECT_EQ(Scenes::Find<Tracer>()->volume, 7);

    const Ref<Object> loose = Object::Create("Loose");
    const Ref<Object> kept = Object::Create("Kept");
    Scenes::KeepAlive(kept);
    Scenes::Unload("Second");
    EXPECT_EQ(Scenes::LoadedCount(), 2);
    RunFrames();
    EXPECT_FALSE(loose);
    EXPECT_EQ(Scenes::Active()->Name(), "First");

    Scenes::ReplaceAll("Second");
    RunFrames();
    EXPECT_FALSE(Scenes::FindObject("A"));
    EXPECT_EQ(Scenes::Find<Tracer>()->other, Scenes::FindObject("C"));
    EXPECT_TRUE(kept);
}

TEST_F(SceneTest, ANewParentKeepsTheLocalOrTheWorldPlacement) {
    const Ref<Object> parent = Spawn("{position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, children: {First: {}}}");
    const Ref<Object> child = Spawn("position: [0, 0, 1]");
    child->SetParent(parent);
    // Under the parent, (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 0,
    // 0).
    EXPECT_LT(glm::distance(child->Position(), Vec3(3, 0, 0)), 1e-5f);
    // Setting the parent it already has moves First behind its sibling, so child goes from index 1
    // to 0.
    parent->Find("First")->SetParent(parent);
    EXPECT_EQ(child->SiblingIndex(), 0);
    child->SetParent(nullptr, Keep::World);
    EXPECT_LT(glm::distance(child->LocalPosition(), Vec3(3, 0, 0)), 1e-5f);
    EXPECT_NEAR(child->LocalScale().x, 2, 1e-5f);
    // Child(0) is First by now; a parent hung under its own child would close a loop.
    EXPECT_THROW(parent->SetParent(parent->Child(0)), std::logic_error);
}

}  // namespace
}  // namespace Brennik
