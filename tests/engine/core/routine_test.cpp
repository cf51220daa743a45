/*
 * Checks when routines start, resume and end, by having them append words to the fixture's `trace`
 * and comparing the order. Start runs a body at once as far as its first wait; after that it goes
 * on only as RunFrames or RunSeconds moves the game forward. Most bodies are NoteAfter, which
 * waits once and notes a word, or lambdas given to Run.
 */
#include "engine/core/routine.h"

#include "support/world_test.h"

namespace Brennik {
namespace {

class Routines : public WorldTest {
protected:
    // The text is taken by value because the body runs later than the call: the coroutine's frame
    // keeps its own copy, where a reference could dangle.
    Routine Note(std::string text) {
        trace += text;
        co_return;
    }

    Routine NoteAfter(Wait wait, std::string text) {
        co_await wait;
        trace += text;
    }

    // A coroutine lambda's captures live in the closure and not in the coroutine's frame, so the
    // closure has to last as long as the routine. That is why the body is moved into WithCaptures
    // rather than just called.
    RoutineHandle Run(std::function<Routine()> body) { return Start(WithCaptures(std::move(body))); }

    std::string trace;
};

TEST_F(Routines, AreLazyAndChildrenThatNeverWaitCostNoFrameOrStack) {
    Routine routine = Note("a");
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(Start(std::move(routine)).IsRunning());
    Run([&]() -> Routine {
        // No frame is run before the trace is compared, so all these children have to finish
        // within Start. Were each resumed by a call nested in the last, so many would overflow the
        // stack.
        for (int i = 0; i < 200'000; ++i) co_await Note("");
        // An empty Routine has no coroutine behind it and counts as already done.
        co_await Routine();
        co_await Note("b");
    });
    EXPECT_EQ(trace, "ab");
}

TEST_F(Routines, EachWaitFollowsItsOwnClock) {
    bool go = false;
    // At scale 0 game time stands still, which holds back the scaled wait and the fixed step;
    // frames and real time go on.
    Time::SetScale(0);
    Start(NoteAfter(Seconds(0.1f), "scaled "));
    Start(NoteAfter(FixedStep(), "fixed "));
    Start(NoteAfter(RealSeconds(0.5f), "real "));
    Start(NoteAfter(Until([&] { return go; }), "go "));
    // Started before the NextFrame wait yet noted after it: within a frame the kind of wait
    // decides the order, not the order of starting.
    Start(NoteAfter(EndOfFrame(), "end "));
    Start(NoteAfter(NextFrame(), "next "));
    // Half a real second is 30 frames at 60 a second, so after 29 it must still be waiting.
    RunFrames(29);
    EXPECT_EQ(trace, "next end ");
    RunFrames(1);
    go = true;
    Time::SetScale(1);
    // Game time moves only from here, and 0.1 s is 6 frames: five are too few for "scaled", and
    // the sixth brings it.
    RunFrames(5);
    EXPECT_EQ(trace, "next end real go fixed ");
    RunFrames(1);
    EXPECT_TRUE(trace.ends_with("scaled "));
}

TEST_F(Routines, AWaitEndsOnTheFirstFrameByWhichItsTimeHasPassed) {
    // At 60 frames a second, a wait of a whole number of frames takes exactly that many, however its seconds and the
    // frames' round (241 frames of a sixtieth, each rounded to a float, fall just short of 241 / 60.0f); one that falls
    // between two frames takes the later one.
    struct Case {
        float seconds;
        int frames;
    };
    for (const bool real : {false, true}) {
        // Of those between two frames, 0.11 s is 6.6 frames and takes 7, 0.99 s is 59.4 and takes
        // 60, and 1.001 s is 60.06 and takes 61.
        for (const Case c : std::initializer_list<Case>{{1 / 60.0f, 1},
                                                        {0.1f, 6},
                                                        {0.25f, 15},
                                                        {0.3f, 18},
                                                        {0.5f, 30},
                                                        {1.0f, 60},
                                                        {1.7f, 102},
                                                        {2.5f, 150},
                                                        {10.0f, 600},
                                                        {241 / 60.0f, 241},
                                                        {482 / 60.0f, 482},
                                                        {994 / 60.0f, 994},
                                                        {0.11f, 7},
                                                        {0.99f, 60},
                                                        {1.001f, 61}}) {
            trace.clear();
            Start(NoteAfter(real ? RealSeconds(c.seconds) : Seconds(c.seconds), "done"));
            RunFrames(c.frames - 1);
            EXPECT_EQ(trace, "") << c.seconds << (real ? " real" : "") << " s ended a frame early";
            RunFrames(1);
            EXPECT_EQ(trace, "done") << c.seconds << (real ? " real" : "") << " s took more than " << c.frames
                                     << " frames";
            RunFrames(1);
        }
    }
}

TEST_F(Routines, StoppedFromItsOwnChildItRunsToItsNextWaitAndIsFreed) {
    const auto local = std::make_shared<int>();
    RoutineHandle handle;
    handle = Run([&]() -> Routine {
        // Lives in the parent's frame, so a use count back at 1 shows that the frame was freed.
        const std::shared_ptr<int> held = local;
        co_await WithCaptures([&]() -> Routine {
            co_await NextFrame();
            // The parent is suspended on this very child, so neither can be freed on the spot. The
            // child runs to its end and the parent to its next wait, where it ends before "never".
            handle.Stop();
            trace += "child ";
        });
        trace += "parent ";
        co_await NextFrame();
        trace += "never";
    });
    Run([&]() -> Routine {
        co_await handle;
        trace += "watcher";
    });
    RunFrames(3);
    EXPECT_EQ(trace, "child parent watcher");
    EXPECT_EQ(local.use_count(), 1);
    // Stopping a routine that has already ended must do no harm.
    handle.Stop();
}

TEST_F(Routines, AMethodEndsWithItsObjectAndTheCallerGoesOn) {
    struct Presenter : Tracked {
        Routine Show() {
            // Three frames are run in all, far too few for 100 polls, so only the presenter's
            // destruction can end this wait.
            co_await Until([this] { return ++polls > 100; });
            ADD_FAILURE();
        }
        int polls = 0;
    };
    auto presenter = std::make_unique<Presenter>();
    // Made but not yet begun when its object dies. Awaiting it afterwards must return at once,
    // without running the body on a destroyed presenter.
    Routine queued = presenter->Show();
    Run([&]() -> Routine {
        co_await presenter->Show();
        co_await queued;
        trace += "done";
    });
    RunFrames(2);
    presenter.reset();
    RunFrames(1);
    EXPECT_EQ(trace, "done");
}

TEST_F(Routines, AnExceptionEndsOnlyItsOwnRoutine) {
    const Ref<Object> target = Object::Create("Target");
    Run([&]() -> Routine {
        co_await WithCaptures([&]() -> Routine {
            co_await Seconds(0.1f);
            target->SetActive(false);
        });
        trace += "never";
    });
    // Here the condition itself throws when it is polled after the target's destruction, while the
    // routine above fails in its child once 0.1 s have passed. That makes two failures, the
    // child's being the second.
    Start(NoteAfter(Until([&] { return target->ChildCount() > 0; }), "never"));
    Start(NoteAfter(Seconds(0.2f), "other"));
    Destroy(target);
    RunSeconds(1);
    EXPECT_EQ(trace, "other");
    const std::vector<std::string> failures = TakeFailures();
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[1].starts_with("Used a reference to a destroyed Object"));
}

}  // namespace
}  // namespace Brennik
