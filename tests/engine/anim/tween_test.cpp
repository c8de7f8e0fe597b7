/*
 * Runs tweens and sequences on one node and checks its position, scale and rotation part way and
 * at the end. Wait moves time on by a span and Tick by single frames, sixty to a second. `count`
 * adds up completions, which shows when and how often a tween ends.
 */
#include "engine/drawn_sheet.h"

namespace {

using namespace Engine;
using Testing::IsAt;

struct TweenTest : testing::Test, Testing::TestRun {
    Ref<Node> node = Node::Create("node");
    int completions = 0;
    Callback<> count{node, [this] { ++completions; }};
};

TEST_F(TweenTest, EasesOutByDefaultRunsWhileInactiveAndTheLaterWritesLast) {
    node->Hide();
    node->TweenAnchored({100, 100}, 1s);
    node->TweenAnchoredY(-100, 1s).SetEase(Ease::Linear);
    Wait(0.5s);
    // Half way in time the default ease has gone 75 of 100, where a linear one would be at 50.
    // Both tweens write y, and the one made later wins.
    EXPECT_NEAR(node->anchoredPosition.x, 75, 0.01);
    EXPECT_LT(node->anchoredPosition.y, 0);
    Wait(0.5s);
    EXPECT_EQ(node->anchoredPosition, Vec2(100, -100));
    EXPECT_FALSE(node->IsTweening());
}

TEST_F(TweenTest, TakesItsFullTimeWithNowhereToGoAndCompletesAtLengthZero) {
    node->TweenScale(1, 1s).Then(count);
    node->TweenAnchoredX(5, 0s).Then(count);
    EXPECT_EQ(completions, 0);
    // Only the zero-length tween is done by tick 59; the scale tween, from 1 to 1, still takes its
    // sixty.
    Tick(59);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node->anchoredPosition.x, 5);
    Tick();
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RotationTakesTheShortWayAndAYoyoComesBack) {
    node->rotation = 350;
    node->TweenRotation(10, 1s).SetEase(Ease::Linear).SetLoops(2, Tween::Loop::Yoyo).Then(count);
    Wait(0.5s);
    // From 350 to 10 is 20 degrees by way of 0, and ShortTurn takes 0 and 360 as the same.
    EXPECT_NEAR(ShortTurn(0, node->rotation), 0, 0.01);
    Wait(1.5s);
    EXPECT_NEAR(ShortTurn(350, node->rotation), 0, 0.01);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIsAndDoesNotComplete) {
    const Tween move = node->TweenAnchoredX(100, 1s).SetEase(Ease::Linear).Then(count);
    node->TweenScale(3, 1s).SetEase(Ease::Linear).Then(count);
    Wait(0.25s);
    move.Kill();
    Wait(0.25s);
    node->KillTweens();
    Wait(1s);
    EXPECT_THAT(Vec2(node->anchoredPosition.x, node->scale.x), IsAt(25, 2));
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ASequenceStartsEachPartFromWhereTheLastEndedAndLoops) {
    Sequence(node)
        .Append(node->TweenAnchoredX(100, 1s))
        .Join(node->TweenScale(2, 0.5s))
        .AppendInterval(1s)
        .AppendCallback(count)
        .Append(node->TweenAnchoredX(0, 1s).SetEase(Ease::Linear))
        .SetLoops(2)
        .Then(count);
    Wait(0.5s);
    EXPECT_EQ(node->scale.x, 2);
    EXPECT_TRUE(node->IsTweening());
    // One round is 3 s: a move, an interval and the move back. At 2.5 s the way back is half done
    // and only the callback at 2 s has counted. By 6 s the second callback and the end of the
    // sequence make it three.
    Wait(2s);
    EXPECT_NEAR(node->anchoredPosition.x, 50, 0.01);
    EXPECT_EQ(completions, 1);
    Wait(3.5s);
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, AMoveWithAPauseAfterItFinishesBeforeThePauseBegins) {
    Sequence(node)
        .AppendPaused({node->TweenAnchoredX(-30, 0.2s).SetEase(Ease::Linear),
                       node->TweenAnchoredX(0, 0.2s).SetEase(Ease::Linear),
                       node->TweenAnchoredX(-30, 0.2s).SetEase(Ease::Linear)},
                      0.2s)
        .Then(count);
    std::vector<float> samples;
    for (int tenth = 0; tenth < 10; ++tenth) {
        Wait(0.1s);
        samples.push_back(std::round(node->anchoredPosition.x));
    }
    // Three moves and the two pauses between them make 1 s, so the sequence completes with the
    // tenth sample and no pause follows the last move.
    EXPECT_THAT(samples, testing::ElementsAre(-15, -30, -30, -30, -15, 0, 0, 0, -15, -30));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, APathPassesItsPointsAndAShakeEndsWhereItBegan) {
    node->TweenLocalPath({{100, 100}, {200, 0}}, 1s).SetEase(Ease::Linear);
    Wait(0.5s);
    EXPECT_THAT(node->anchoredPosition, IsAt(100, 100));
    Wait(0.5s);
    node->Shake(1s, {20, 20});
    Wait(0.1s);
    EXPECT_GT((node->anchoredPosition - Vec2{200, 0}).Length(), 5);
    // Started while the node is still displaced, yet it has to end where the first shake began.
    node->Shake(1s, {20, 20});
    Wait(1s);
    EXPECT_THAT(node->anchoredPosition, IsAt(200, 0));
}

}  // namespace
