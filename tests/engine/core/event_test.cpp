/*
 * Checks the order in which an event calls its handlers, what changes during a call do to it, and
 * that a Ref to a destroyed object stays empty. Handlers append a letter to one shared string, so
 * what Raise returns shows which ran and in what order.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

namespace Brennik {
namespace {

struct Listener : Tracked {
    void OnA(std::string& trace) { trace += 'a'; }
    void OnB(std::string& trace) { trace += 'b'; }
};

std::string Raise(const Event<std::string&>& event) {
    std::string trace;
    event(trace);
    return trace;
}

TEST(Event, CallsInOrderAndRemovesTheLastMatch) {
    Event<std::string&> event;
    Listener listener;
    Listener stranger;
    for (const auto method : {&Listener::OnA, &Listener::OnB, &Listener::OnA}) event.Add(&listener, method);
    event.Remove(&stranger, &Listener::OnA);
    EXPECT_EQ(Raise(event), "aba");
    // Taking the first match instead would leave "ba".
    event.Remove(&listener, &Listener::OnA);
    EXPECT_EQ(Raise(event), "ab");
    event.RemoveAll(&listener);
    EXPECT_EQ(Raise(event), "");
}

TEST(Event, DispatchRunsOverASnapshotButSkipsTheDead) {
    auto event = std::make_unique<Event<std::string&>>();
    auto suicidal = std::make_unique<Listener>();
    auto victim = std::make_unique<Listener>();
    Listener survivor;
    // Destroys the event and this handler's own listener while the call is still under way.
    event->Add(suicidal.get(), [&](std::string&) {
        event->Remove(&survivor, &Listener::OnA);
        event->Add(&survivor, &Listener::OnB);
        victim.reset();
        suicidal.reset();
        event.reset();
    });
    event->Add(victim.get(), &Listener::OnB);
    event->Add(&survivor, &Listener::OnA);
    // The dead victim adds no b; the survivor's a still runs though removed mid-call, and its
    // newly added b doesn't.
    EXPECT_EQ(Raise(*event), "a");
}

TEST(Ref, StaysDeadWhenItsSlotIsUsedAgain) {
    auto first = std::make_unique<Listener>();
    const Ref<Listener> ref = first.get();
    first.reset();
    // Made only once first is gone, so that it can take the place first left.
    const auto second = std::make_unique<Listener>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_NE(ref, second.get());
    EXPECT_THROW(*ref, std::logic_error);
}

}  // namespace
}  // namespace Brennik
