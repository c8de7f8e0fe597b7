/*
 * Registers timers, steps the runtime frame by frame and compares the frames in which they fired.
 * A timer belongs to an owner and a callback, and both registering again and cancelling go by that
 * pair or by the owner alone. At 60 frames a second, two seconds are frame 120.
 */
#include "framework/core/timer_manager.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

struct Bell : Object {
    std::vector<std::int64_t> rungInFrames;
    void Ring() { rungInFrames.push_back(Runtime::Current().Frame()); }
};

struct TimerTest : FrameworkTest {
    TimerManager& timers = TimerManager::instance();
    Bell bell;
};

TEST_F(TimerTest, RegisteringAMethodAgainRestartsItForThatOwnerOnly) {
    Bell other;
    timers.Register(2s, &bell, &Bell::Ring);
    timers.Register(2s, &other, &Bell::Ring);
    Wait(1s);
    // One second has passed, so the restarted timer rings at second 3, frame 180, and its first
    // deadline at 120 is dropped.
    timers.Register(2s, &bell, &Bell::Ring);
    Wait(5s);
    EXPECT_THAT(bell.rungInFrames, ElementsAre(180));
    EXPECT_THAT(other.rungInFrames, ElementsAre(120));
}

TEST_F(TimerTest, ALoopDropsItsOvershootAndStandsStillInAPause) {
    // An interval of 2.5 ticks rings on the third tick, and the spare half is dropped, so the next
    // ring is at 6 and not 5. Frame 7 counts one tick, the ten paused frames count none, and two
    // more reach 19.
    timers.Register(2.5 * kTick, &bell, &Bell::Ring, TimerLoop::Repeat);
    Tick(7);
    GetRuntime().timeScale = 0;
    Tick(10);
    GetRuntime().timeScale = 1;
    Tick(2);
    timers.UnRegister(bell.Id(), &Bell::Ring);
    Tick(10);
    EXPECT_THAT(bell.rungInFrames, ElementsAre(3, 6, 19));
}

TEST_F(TimerTest, TheNewestFiresFirstAndMayCancelTheRest) {
    timers.Register(0s, &owner, Note("cancelled"));
    timers.Register(
        0s, &bell, [this](const Payload& text) { trail.push_back(text.Or<std::string>()); }, TimerLoop::Once,
        "older");
    timers.Register(0s, &owner, [this] {
        trail.emplace_back("newer");
        // This cancels everything the owner registered, including the timer that has not fired
        // yet, but leaves the one that belongs to the bell.
        timers.UnRegister(owner.Id());
    });
    Tick(2);
    EXPECT_THAT(trail, ElementsAre("newer", "older"));
}

TEST_F(TimerTest, RemovingLowerTimersCountsNoOtherDownTwiceOrEarly) {
    Bell newcomer;
    for (int i = 0; i < 3; ++i) timers.Register(9s, &owner, [] {});
    timers.Register(0s, &owner, [&] {
        // The removal happens while the timers are being counted down. The bell's timer must not
        // be counted twice in that frame, and the newcomer must wait for the next.
        timers.UnRegister(owner.Id());
        timers.Register(0s, &newcomer, &Bell::Ring);
    });
    timers.Register(3 * kTick, &bell, &Bell::Ring);
    Tick(5);
    EXPECT_THAT(bell.rungInFrames, ElementsAre(3));
    EXPECT_THAT(newcomer.rungInFrames, ElementsAre(2));
}

}  // namespace
}  // namespace Kestrune
