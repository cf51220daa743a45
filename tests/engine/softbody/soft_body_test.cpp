/*
 * Checks that soft bodies stepped on several threads give, bit for bit, the results of a single
 * thread. Trace builds the same small world from a fixed seed, runs 90 frames and records
 * positions, contacts, bounds and transforms; the test compares a run on one thread with a run on
 * four. With a meddler, event handlers and a routine also change bodies, at moments set by
 * counters, so both runs have to reach those changes in the same order.
 */
#include "engine/softbody/soft_body.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/core/workers.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "support/world_test.h"

namespace Brennik::Engine {
namespace {

constexpr const char* figure =
    "{layer: Jelly, components: {SkinnedModel: {shape: figures/default, material: materials/palette}, SoftBody: {}}}";

class SoftBodyTest : public WorldTest {
protected:
    // Trace changes the worker count for the whole program, so the value read when the fixture was
    // built is put back.
    ~SoftBodyTest() override { Workers::SetCount(threadsBefore); }

    /// Figures that fall onto a floor, on each other and on a loose crate, as numbers, frame by frame. A meddler
    /// hears the first figure's contacts and poses, and plays in every frame, changes the others, the crate and the
    /// number of figures meanwhile, and notes what it sees of the last figure.
    std::vector<uint32_t> Trace(int threads, bool meddle) {
        // Runs can be compared only if they begin with the same world and the same random numbers.
        World::Reset();
        Random::Seed(1);
        Workers::SetCount(threads);
        Spawn("{layer: Ground, components: {Collider: {size: [20, 1, 20], center: [0, -0.5, 0]}}}");
        const Ref<RigidBody> crate = Instantiate<RigidBody>(
            Template::FromNode(ParseYaml("{layer: Props, components: {RigidBody: {mass: 2}, Collider: {}}}", "crate")),
            Vec3(1.2f, 0.5f, 0), Quat());
        std::vector<Ref<SoftBody>> figures;
        const auto drop = [&](Vec3 at) {
            figures.push_back(
                Instantiate(Template::FromNode(ParseYaml(figure, "figure")), at, Quat())->GetComponent<SoftBody>());
        };
        for (const Vec3& at : {Vec3(0, 0.2f, 0), Vec3(0.3f, 2.2f, 0), Vec3(1.2f, 1.05f, 0), Vec3(-1.5f, 0.5f, 0)}) {
            drop(at);
        }

        std::vector<uint32_t> numbers;
        const auto note = [&](auto vector) {
            // Raw bits make the comparison exact: 0 and -0 count as different, and NaNs with the
            // same bits as equal.
            for (int i = 0; i < vector.length(); ++i) numbers.push_back(std::bit_cast<uint32_t>(vector[i]));
        };
        int heard = 0;
        std::optional<unsigned> stepsBefore;
        const auto meddler = [&](std::span<const ParticleContact> contacts) {
            // Counted before the early return, so a call without contacts uses up its number and a
            // change due on it does not happen. Going by this count, not by time or thread, lets
            // runs with different thread counts meddle alike.
            ++heard;
            note(figures.back()->ParticlePosition(0));
            if (contacts.empty()) return;
            if (heard % 3 == 0) figures[1]->Solver().AddVelocity(Axis::Up * 0.5f);
            if (heard % 5 == 0) crate->MoveTo(crate->Position() + Axis::Back * 0.05f);
            if (heard % 7 == 0) figures[3]->SetEnabled(!figures[3]->IsEnabled());
            if (heard % 11 == 0) figures[2]->Settings().gravity.y -= 0.5f;
            if (heard == 20) {
                // The new figure becomes figures.back(), so from here on the notes follow it and
                // no longer the fourth one.
                drop({-0.2f, 1.5f, 0});
                // Read straight after creation. The frame loop expects exactly one more change
                // once the current World::Step is over, and empties the optional so that the check
                // is made once.
                stepsBefore = figures.back()->Solver().Changes();
            }
        };
        int posed = 0;
        const auto poseMeddler = [&] {
            ++posed;
            note(figures.back()->DrawnPosition(0));
            if (posed % 30 == 0) figures[1]->Reset();
            if (posed % 6 == 0) figures[3]->SetInterpolation(!figures[3]->Interpolates());
        };
        if (meddle) {
            // The handlers are added under this, the key by which RemoveAll takes them off again
            // at the end.
            figures[0]->Touched.Add(this, meddler);
            figures[0]->Skinned.Add(this, poseMeddler);
        }

        // And the game meanwhile, while the poses are worked out.
        const RoutineHandle game = Start(WithCaptures([&]() -> Routine {
            for (int frame = 1;; ++frame) {
                co_await NextFrame();
                note(figures.back()->DrawnPosition(1));
                if (meddle && frame % 25 == 0) figures[2]->Reset();
                if (meddle && frame % 9 == 0) figures[1]->SetInterpolation(!figures[1]->Interpolates());
                if (meddle && frame % 13 == 0) figures[3]->SetEnabled(!figures[3]->IsEnabled());
            }
        }));

        for (int frame = 0; frame < 90; ++frame) {
            World::Step();
            for (const Ref<SoftBody>& body : figures) {
                for (int i = 0; i < body->ParticleCount(); ++i) note(body->Solver().Position(i));
                for (const ParticleContact& contact : body->Solver().Contacts()) note(contact.point);
                const Ref<SkinnedModel> model = body->GetComponent<SkinnedModel>();
                note(model->WorldBounds()->center);
                note(model->WorldBounds()->extents);
                for (int column = 0; column < 4; ++column) note(model->TransformAt(0)[column]);
            }
            note(crate->Position());
            // Made while the others were stepped, and stepped with them.
            if (stepsBefore) EXPECT_EQ(figures.back()->Solver().Changes(), *std::exchange(stepsBefore, {}) + 1);
        }
        // The routine and the handlers hold references to locals of this function, so they must be
        // gone before it returns.
        game.Stop();
        figures[0]->Touched.RemoveAll(this);
        figures[0]->Skinned.RemoveAll(this);
        return numbers;
    }

    const int threadsBefore = Workers::Count();
};

TEST_F(SoftBodyTest, StepsSideBySideExactlyAsOneAfterAnother) {
    for (const bool meddle : {false, true}) {
        const std::vector<uint32_t> alone = Trace(1, meddle);
        EXPECT_TRUE(Trace(4, meddle) == alone) << (meddle ? "with" : "without") << " a meddler";
    }
}

}  // namespace
}  // namespace Brennik::Engine
