/*
 * Plays out the ways a scene can end: a win, a delayed or direct failure, a revive, and the claw
 * scare that goes with some failures. Each test starts a level of puppet scenes, gives one of them
 * orders, lets time pass and then reads the name of the current scene, the count of published
 * events or the state of the shield. A win shows as the move from One to Two, a failure as one
 * more EventId_LevelFail.
 */
#include "fixture_level.h"

namespace Kestrune {
namespace {

struct Outcome : FixtureLevel {
    Outcome() { PutPuppets(); }

    void Revive(const Payload& scene) {
        Publish(EventId_SceneRevive, scene);
        Pass(0.1s);
    }
    static bool IsShielded(const Puppet& scene) { return scene.Child("Obj_shield")->IsActiveSelf(); }
    static std::string CurrentName() { return Scene().GetNode().Name(); }
};

TEST_F(Outcome, AWonSceneCannotFail) {
    Puppet& scene = Start();
    scene.Win();
    scene.Fail(0.5s);
    scene.WireChooser({}, {});
    scene.FailDirectly(0.5s);
    // The switch comes about 2 s after the win, well past the 0.5 s failures, so a count of zero
    // means they were refused and not merely overtaken.
    EXPECT_NEAR(SecondsUntil([] { return CurrentName() == "Two"; }), 2, 0.05);
    EXPECT_EQ(Count(EventId_LevelFail), 0);
}

TEST_F(Outcome, AFailedSceneFailsOnceAndKeepsAWinForItsRevive) {
    Puppet& scene = Start();
    scene.Fail();
    scene.Fail(0.5s);
    scene.Win(1s);
    Pass(5s);
    EXPECT_EQ(Count(EventId_LevelFail), 1);
    EXPECT_EQ(CurrentName(), "One");

    // The revive releases the win that was held back. The shield is up here because of that win; a
    // revive that runs the base otherwise lowers it, as the next test checks.
    Revive(&scene);
    EXPECT_TRUE(IsShielded(scene));
    Pass(2s);
    EXPECT_EQ(CurrentName(), "Two");
}

TEST_F(Outcome, EachReviveFormRunsWhatItShouldAndLetsTheSceneFailAgain) {
    using enum Puppet::ReviveForm;
    struct Case {
        Puppet::ReviveForm form;
        bool isForThisScene;
        bool runsBase;
        bool restores;
    };
    Puppet& scene = Start();
    int failures = 0;
    // Running the base lowers the shield and starts the clock once; restoring is counted apart.
    // BaseThenTest with an empty payload, for example, runs the base but restores nothing, while
    // TestThenBase does neither. Rows without the base leave the shield up, and the next row must
    // still be able to fail.
    for (const Case& each : {Case{BaseThenTest, true, true, true},
                             {BaseThenTest, false, true, false},
                             {TestThenBase, true, true, true},
                             {TestThenBase, false, false, false},
                             {NoTest, false, true, true},
                             {WithoutBase, false, false, false},
                             {WithoutBase, true, false, true},
                             {NoTest, true, true, true}}) {
        SCOPED_TRACE(failures);
        scene.reviveForm = each.form;
        scene.restores = 0;
        const int clockStarts = Count(EventId_StartGameTimeCount);
        scene.Fail();
        Revive(each.isForThisScene ? Payload{&scene} : Payload{});
        EXPECT_EQ(Count(EventId_LevelFail), ++failures);
        EXPECT_EQ(IsShielded(scene), !each.runsBase);
        EXPECT_EQ(Count(EventId_StartGameTimeCount) - clockStarts, each.runsBase ? 1 : 0);
        EXPECT_EQ(scene.restores, each.restores ? 1 : 0);
    }
}

TEST_F(Outcome, TheDirectRoadStopsTheClockButRaisesNoShield) {
    Puppet& scene = Start();
    scene.WireChooser({}, [&] { scene.FailDirectlyWithScare(3s); });
    scene.WireScare();
    scene.Ask(0s);
    ASSERT_TRUE(Play("tap BtnFail \n expect ChooseWindow hidden within 0 \n expect Fail shown within 0"));
    const int pauses = Count(EventId_PauseGameTimeCount);

    // The sound comes 1.5 + 1.3 = 2.8 s after the tap and the failure at 1.5 + 3 = 4.5 s, so the
    // second wait measures the 1.7 s between them.
    EXPECT_NEAR(SecondsUntil([&] { return TimesPlayed("audio/jumpscare") == 1; }), 1.5 + 1.3, 0.1);
    EXPECT_NEAR(SecondsUntil([&] { return Count(EventId_LevelFail) == 1; }), 3 - 1.3, 0.1);
    EXPECT_EQ(Count(EventId_PauseGameTimeCount), pauses + 1);
    EXPECT_FALSE(IsShielded(scene));
}

TEST_F(Outcome, AReviveEndsTheClawSoThatItCannotTakeTheNextFailureAway) {
    Puppet& scene = Start();
    const FailAni& claw = scene.WireScare();
    // The overlay reference below is taken through uiFailani, so it has to be set first.
    SecondsUntil([&] { return static_cast<bool>(claw.uiFailani); });
    const Node& carrier = claw.GetNode();
    const Node& overlay = *claw.uiFailani;
    struct Case {
        const char* when;
        Seconds scareDelay;
        int scares;
    };
    for (const Case& each : {Case{"in mid-stroke", 0.2s, 1}, {"before it struck", 3s, 0}}) {
        SCOPED_TRACE(each.when);
        const int played = TimesPlayed("audio/jumpscare");
        scene.FailWithScare(0s, each.scareDelay);
        if (each.scares > 0) SecondsUntil([&] { return overlay.IsActiveSelf(); });
        Revive(&scene);
        EXPECT_FALSE(carrier.IsActiveSelf());
        EXPECT_FALSE(overlay.IsActiveSelf());

        // A failure without the claw, over the same picture: nothing of the first may hide it or play on it.
        scene.Fail();
        // Five seconds outlast the 3 s scare of the second case, so a leftover one would show
        // within the loop.
        for (int second = 0; second < 5; ++second) {
            Pass(1s);
            EXPECT_TRUE(carrier.IsActiveSelf());
            EXPECT_FALSE(overlay.IsActiveSelf());
        }
        EXPECT_EQ(TimesPlayed("audio/jumpscare") - played, each.scares);
        Revive(&scene);
        scene.Prop("Fail")->Hide();
    }
}

TEST_F(Outcome, AScareArmedAgainStrikesOnceAtItsNewTime) {
    Puppet& scene = Start();
    FailAni& claw = scene.WireScare();
    claw.ShowFailAin2(2s);
    Pass(1s);
    // Armed at 0 s and again at 1 s: the strike is due at 3 s, not at 2 s, and the 4 s that follow
    // leave room for a surplus one to be noticed.
    claw.ShowFailAin2(2s);
    EXPECT_NEAR(SecondsUntil([&] { return TimesPlayed("audio/jumpscare") == 1; }), 2, 0.05);
    Pass(4s);
    EXPECT_EQ(TimesPlayed("audio/jumpscare"), 1);
    EXPECT_TRUE(claw.GetNode().IsActiveSelf());
}

TEST_F(Outcome, ASceneThatWasLeftCannotEndOrFailAndTheLevelCompletesOnce) {
    Puppet& first = Start();
    first.Win();
    Pass(3s);
    // One has been left by now, since the switch takes about 2 s. A win that still counted would
    // end Two and complete the level.
    first.Win();
    first.Fail();
    Pass(5s);
    EXPECT_EQ(Count(EventId_LevelFail), 0);
    EXPECT_EQ(Count(EventId_LevelComplete), 0);

    Puppet& last = Scene();
    last.Win();
    Pass(3s);
    last.Win();
    last.context->SetScene();
    Publish(EventId_OnGameLevelComplete);
    Publish(EventId_ShowAnswer);
    Pass(5s);
    EXPECT_EQ(Count(EventId_LevelComplete), 1);
}

TEST_F(Outcome, ASwitchWhileAClueIsInFlightLeavesNoShieldBehind) {
    Puppet& scene = Start();
    // Shortens the usual 2 s before the switch to 0.5 s; with itemsCount at 1, Key alone ends the
    // scene.
    scene.switchDelay = -1.5s;
    scene.itemsCount = 1;
    ASSERT_TRUE(Play("collect Key"));
    EXPECT_NEAR(SecondsUntil([] { return CurrentName() == "Two"; }), 0.5, 0.05);
    EXPECT_TRUE(Play("collect Coat \n expect ItemGridView says Coat"));
}

}  // namespace
}  // namespace Kestrune
