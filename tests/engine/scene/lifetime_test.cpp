/*
 * Checks when components are created and destroyed, and what becomes of their callbacks, timers
 * and routines. A Diarist writes each hook and call into a journal that belongs to the runtime,
 * and the tests compare its entries in order. Reading the journal empties it, so each comparison
 * covers only what happened since the last one. Time moves only through Tick and Wait, which makes
 * the moment of each entry exact.
 */
#include <gmock/gmock.h>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "support/test_run.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

using Journal = std::vector<std::string>;

/// Writes its hooks into the run's journal.
class Diarist final : public Component {
public:
    void Note(const std::string& what) {
        Runtime::Current().Service<Journal>().push_back(GetNode().Name() + " " + what);
    }
    void First() { Note("first"); }
    void Second() { Note("second"); }
    Routine Count(int steps) {
        for (int i = 0; i < steps; ++i) {
            Note(std::to_string(i));
            co_await 1s;
        }
    }
    Routine CountTwice() {
        co_await Count(2);
        co_await Count(1);
        Note("done");
    }

private:
    void OnCreate() override { Note(fmt::format("created with {}", GetNode().ChildCount())); }
    void OnDestroy() override { Note("destroyed"); }
};
REGISTER_COMPONENT(Diarist).Method("Note", &Diarist::Note);

struct LifetimeTest : testing::Test, Testing::TestRun {
    Journal Read() { return std::exchange(GetRuntime().Service<Journal>(), {}); }
    Ref<Diarist> Make(std::string name) {
        const auto diarist = Node::Create(std::move(name))->Add<Diarist>();
        // Throws away the entry for the creation, so tests start with an empty journal.
        Read();
        return diarist;
    }
};

TEST_F(LifetimeTest, CreationHooksRunParentFirstOnAWholeTreeAndWaitForActivation) {
    const auto root = Build(
        "{/a: {Diarist: , /b: {Diarist: }, /c: {active: false, Diarist: }, /d: {active: false, Diarist: }}}");
    // The count of 3 shows that the hook waits until the whole tree is built, inactive children
    // included. Only c and d have no entry yet.
    EXPECT_THAT(Read(), ElementsAre("a created with 3", "b created with 0"));

    root->Child("a/c")->Show();
    root->Child("a/c")->Hide();
    root->Child("a/c")->Show();
    EXPECT_THAT(Read(), ElementsAre("c created with 0"));

    root->Destroy();
    EXPECT_TRUE(root);
    Tick();
    EXPECT_FALSE(root);
    // No entry for d, which was never active: without a creation there is no destruction hook.
    EXPECT_THAT(Read(), ElementsAre("a destroyed", "b destroyed", "c destroyed"));
    EXPECT_THROW(root->Show(), Error);
}

TEST_F(LifetimeTest, ActiveDescendantsGoByTheirOwnFlagsBelowTheSearchRoot) {
    const auto root = Build("{active: false, /a: {Diarist: }, /b: {active: false, /c: {Diarist: }}}");
    // The root is inactive itself, yet a is found. Only c is left out, as its parent b below the
    // root is inactive.
    EXPECT_EQ(root->GetAllInChildren<Diarist>().size(), 1);
    EXPECT_EQ(root->GetAllInChildren<Diarist>(Descendants::All).size(), 2);
}

TEST_F(LifetimeTest, EveryKindOfCallbackOutlivesDeactivationButNotItsOwner) {
    files.Put("note.json", "{}");
    for (const bool destroyed : {false, true}) {
        const auto owner = Make("x");
        const auto bystander = Node::Create("bystander");
        int calls = 0;
        const auto count = [&] { ++calls; };
        Signal<> signal;
        signal.Add(owner, count);
        owner->After(1s, count);
        bystander->TweenScale(2, 1s).Then(owner, count);
        GetRuntime().GetAssets().LoadAsync<TextAsset>("note", {owner, count});

        destroyed ? owner->GetNode().DestroyNow() : owner->GetNode().Hide();
        signal();
        Wait(2s);
        // Signal, timer, tween and asset load make four calls for a hidden owner and none for a
        // destroyed one. The tween itself belongs to the bystander and finishes either way.
        EXPECT_EQ(calls, destroyed ? 0 : 4);
        EXPECT_EQ(bystander->scale.x, 2);
    }
}

TEST_F(LifetimeTest, AFaultIsLoggedWithItsNodeAndTheFrameGoesOn) {
    const auto diarist = Make("cellar");
    diarist->After(0s, [&] { diarist->GetNode().Child("ladder"); });
    diarist->After(0s, &Diarist::First);
    Tick();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("cellar (Diarist): 'cellar' has no child 'ladder'"));
    EXPECT_THAT(Read(), ElementsAre("cellar first"));
}

TEST_F(LifetimeTest, ACallbackMayClearItselfAndDestroyItsOwner) {
    const auto diarist = Make("x");
    Signal<> signal;
    Callback<> callback;
    // The callback destroys itself while it runs. The captured text is long enough to live on the
    // heap, so reading its last letter afterwards shows that the captures are still alive.
    callback = {diarist, [&, word = std::string(100, 'w')] {
                    callback = nullptr;
                    signal.Clear();
                    diarist->Note(word.substr(99));
                }};
    signal.Add(diarist, [&] { callback(); });
    // A raw pointer, because the Ref no longer leads to the component once its node is destroyed.
    // The component has to outlive the call that destroys it. Clearing the signal does not stop
    // this listener, but First is skipped as its owner is gone.
    signal.Add(diarist, [self = diarist.Get()] {
        self->GetNode().DestroyNow();
        self->Second();
    });
    signal.Add(diarist, &Diarist::First);
    signal();
    EXPECT_THAT(Read(), ElementsAre("x w", "x destroyed", "x second"));
}

TEST_F(LifetimeTest, DelayedCallsStackRepeatKeepTheirOrderAndCancelWhenDue) {
    const auto node = Build("{/x: {active: false, Diarist: }}")->Child("x");
    const auto diarist = node->Get<Diarist>();
    diarist->After(0.5s, &Diarist::Second);
    diarist->Repeat(0.5s, 1s, &Diarist::First);
    diarist->After(0.5s, &Diarist::Second);
    // At 60 ticks a second, 0.5 seconds are 30 ticks: nothing may run after 29, and all three run
    // at the next, in the order they were added.
    Tick(29);
    EXPECT_THAT(Read(), IsEmpty());
    Tick();
    EXPECT_THAT(Read(), ElementsAre("x second", "x first", "x second"));

    // Both calls fall due in the same tick, and the earlier one still cancels the later. The
    // repeating First runs on, at 1.5 and 2.5 seconds.
    diarist->After(1s, [&] { diarist->CancelDelayed(&Diarist::Second); });
    diarist->After(1s, &Diarist::Second);
    Wait(2s);
    EXPECT_THAT(Read(), ElementsAre("x first", "x first"));
    diarist->CancelDelayed();
    Wait(2s);
    EXPECT_THAT(Read(), IsEmpty());
}

TEST_F(LifetimeTest, RoutinesStartAtOnceNestAndStopForGoodWhenDeactivated) {
    const auto diarist = Make("x");
    diarist->StartRoutine(diarist->CountTwice());
    EXPECT_THAT(Read(), ElementsAre("x 0"));
    // Count(2) writes 1 after one second and ends after two, when Count(1) writes its 0; done
    // follows at three seconds.
    Wait(3s);
    EXPECT_THAT(Read(), ElementsAre("x 1", "x 0", "x done"));

    const RoutineHandle routine = diarist->StartRoutine(diarist->Count(3));
    // Unlike a delayed call, a routine does not survive this, and showing the node again does not
    // resume it.
    diarist->GetNode().Hide();
    diarist->GetNode().Show();
    Wait(3s);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_THAT(Read(), ElementsAre("x 0"));
}

TEST_F(LifetimeTest, APausedGameHoldsItsTimers) {
    const auto diarist = Make("x");
    diarist->After(0.5s, &Diarist::First);
    GetRuntime().timeScale = 0;
    Wait(2s);
    EXPECT_THAT(Read(), IsEmpty());
    GetRuntime().timeScale = 1;
    Wait(0.5s);
    EXPECT_THAT(Read(), ElementsAre("x first"));
}

TEST_F(LifetimeTest, ASceneLoadSparesKeptNodesWhichStillTakeMessages) {
    Make("kept")->GetNode().KeepAcrossScenes();
    Make("lost");
    GetRuntime().DefineScene("next", [] { Node::Create("new")->Add("Game.Diarist"); });
    GetRuntime().LoadScene("next");
    Tick();
    EXPECT_TRUE(GetRuntime().SendMessage("kept", "Note", "hello"));
    EXPECT_THAT(Read(), ElementsAre("lost destroyed", "new created with 0", "kept hello"));

    log.ExpectError("nobody takes the message");
    EXPECT_FALSE(GetRuntime().SendMessage("lost", "Note", "hello"));
}

TEST_F(LifetimeTest, SingleInstancesEndWithTheRun) {
    // Leaves an entry unread, which must vanish with the old runtime's journal.
    Make("x")->First();
    Restart();
    EXPECT_THAT(Read(), IsEmpty());
}

}  // namespace
