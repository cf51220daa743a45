/*
 * Checks how presenters and controllers tie input and models to views that may come and go. A
 * button's key goes through the presenter to OnPresenterBroadcast while the presenter is shown,
 * and Sequence runs one routine at a time, a new one replacing the old. A controller finds a view
 * when it enters its visible state, subscribes it to the model and lets it go when the view is
 * destroyed.
 */
#include "framework/presentation/controller.h"
#include "framework/presentation/presenter.h"
#include "framework/values/observable_value.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

struct NumberButton : Component, IButtonAction<int> {};

struct PadView : Component, IPresenterView {
    void Visibility(bool) override {}
    Routine ShowSequence() override { co_await Seconds(0.1f); }
    Routine HideSequence() override { co_await Seconds(0.1f); }
};

struct PadPresenter : AbstractPresenter<PadView, int> {
    PadPresenter() { QuickAttachView(); }
    void OnPresenterBroadcast(int key) override { keys.push_back(key); }

    std::vector<int> keys;
};

class Presenter : public WorldTest {
protected:
    // Declared before button, which needs the view's owner as its parent; members are initialised
    // in this order.
    Ref<PadView> view = Object::Create("Pad")->AddComponent<PadView>();
    Ref<NumberButton> button = Object::Create("Button", view->Owner())->AddComponent<NumberButton>();
};

TEST_F(Presenter, KeysArriveOnceAndOnlyWhileItIsShown) {
    PadPresenter presenter;
    button->Owner()->SetActive(false);
    presenter.Sequence(presenter.ShowSequence());
    // Comes while the show sequence still has its 0.1 seconds to run, so the key is dropped.
    button->OnInteract(1);
    RunSeconds(0.2f);
    presenter.Visibility(true);
    // The presenter has been shown twice by now, by the sequence and by Visibility, yet the key
    // must arrive once. The button's own object is inactive, which does not matter.
    button->OnInteract(2);
    presenter.Sequence(presenter.HideSequence());
    // Hiding has begun, and keys are refused from its start, not from its end.
    button->OnInteract(3);
    EXPECT_EQ(presenter.keys, std::vector{2});
}

TEST_F(Presenter, AWaitEndsOnItsKeyAndAStoppedOneLeavesNothingBehind) {
    PadPresenter presenter;
    const RoutineHandle wait = Start(presenter.WaitForEvent([](int key) { return key == 7; }));
    int last = 0;
    presenter.Sequence(presenter.WaitForAnyEvent([&](int) { ADD_FAILURE() << "it was replaced"; }));
    presenter.Sequence(presenter.WaitForAnyEvent([&](int key) { last = key; }));
    presenter.Recieve(7);
    // Overtakes the 7 before a frame has run, so the wait for 7 goes on until a later 7 comes
    // without another key behind it.
    presenter.Recieve(3);
    RunFrames(2);
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(wait.IsRunning());
    presenter.Recieve(7);
    RunFrames(2);
    EXPECT_FALSE(wait.IsRunning());
    // The replaced wait and the finished ones must all have taken their listeners off.
    EXPECT_EQ(presenter.OnBroadcast.Count(), 0);
}

TEST_F(Presenter, ASequenceStartedFromAnothersFirstStepReplacesIt) {
    PadPresenter presenter;
    presenter.Sequence(WithCaptures([&]() -> Routine {
        // Replaces the routine that is making this very call, so it must not resume after its next
        // co_await.
        presenter.Sequence(presenter.ShowSequence());
        co_await NextFrame();
        ADD_FAILURE() << "it was replaced";
    }));
    RunFrames(2);
    // An empty routine stops the running show. The 0.2 seconds that follow would have been enough
    // for its 0.1, so staying not interactable proves that it ended early.
    presenter.Sequence({});
    RunSeconds(0.2f);
    EXPECT_FALSE(presenter.IsInteractable());
}

TEST_F(Presenter, ItWorksOnWithoutAView) {
    PadPresenter outlived;
    outlived.Visibility(true);
    Destroy(view->Owner());
    RunFrames();
    // The view is gone, but the presenter still holds its reference, and hiding must cope with
    // that.
    outlived.Visibility(false);

    PadPresenter presenter;
    // The expected text stops before the unnamed namespace, which compilers spell differently.
    EXPECT_TRUE(HasLogged("no view for Brennik::Tolvik::"));
    Start(presenter.ShowSequence());
    // Two frames are enough because there is no view whose 0.1 seconds would have to be waited
    // for.
    RunFrames(2);
    EXPECT_TRUE(presenter.IsInteractable());
}

struct LampModel {
    ObservableValue<bool> lit;
};

struct LampView : View<LampModel, bool> {
    void Subscribe(LampModel& lamp) override { lamp.lit.Subscribe(this, &LampView::Show); }
    void Unsubscribe(LampModel& lamp) override { lamp.lit.Unsubscribe(this); }
    void Show(bool lit) { shown += lit ? "1" : "0"; }

    std::string shown;
};

struct LampController : Controller<LampModel, LampView, bool> {
    // The state true is the visible one, in which the controller looks for its view.
    LampController() : Controller(true) {}
    void OnTransition(bool state) override { GetModel().lit.SetValue(state); }
    void Subscribe(LampView&) override { ++bound; }
    void Unsubscribe(LampView&) override { --bound; }

    int bound = 0;
};

using Controllers = WorldTest;

TEST_F(Controllers, AViewIsFoundAgainOnlyForTheVisibleState) {
    LampController controller;
    for (int life = 0; life < 2; ++life) {
        const Ref<LampView> lamp = Object::Create("Lamp")->AddComponent<LampView>();
        controller.Transition(false);
        EXPECT_EQ(lamp->shown, "");
        controller.Transition(true);
        controller.Transition(true);
        // Subscribing shows the current false as "0", and each Transition(true) adds a "1", even
        // the second, which changes nothing.
        EXPECT_EQ(lamp->shown, "011");
        EXPECT_EQ(controller.bound, 1);
        Destroy(lamp->Owner());
        RunFrames();
        // The view's death alone unbinds it, which leaves the controller free to find the next
        // lamp in the second round.
        EXPECT_EQ(controller.bound, 0);
    }
}

}  // namespace

}  // namespace Brennik::Tolvik
