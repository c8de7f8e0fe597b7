/*
 * Plays animations on a small rig and clips on plain nodes, and checks poses and completion counts
 * after exact spans of time. The rig's pictures come from the sheet "room", so its positions
 * follow from where door and knob were drawn. Wait moves time on, and `count` adds up the
 * completions.
 */
#include "engine/anim/rig.h"

#include "engine/anim/clip_player.h"
#include "engine/drawn_sheet.h"

namespace {

using namespace Engine;
using Testing::IsAt;

struct RigTest : Testing::DrawnSheetTest {
    Ref<Node> node = Build(R"(
sheet: room
Rig:
  bones: {door: {hinge: [1200, 400]}, knob: {parent: door}}
  animations:
    swing: {length: 1, door: {rotate: [0, 90]}}
    slide: {length: 2, ease: Linear, root: {x: {1: 0, 2: 100}}}
)");
    Ref<Rig> rig = node->Get<Rig>();
    int completions = 0;
    std::function<void()> count = [this] { ++completions; };

    // The centre of the last quad drawn, the knob, as the midpoint of two opposite corners, which
    // holds at any rotation.
    Vec2 Knob() {
        DrawList list;
        rig->Draw(list, node->LocalRect(), 1);
        const auto& corners = list.back().vertices;
        return node->LocalToWorld() * ((corners[0].position + corners[2].position) / 2);
    }
};

TEST_F(RigTest, BonesFollowTheirParentsAndHoldTheirPoseUntilReset) {
    EXPECT_THAT(Knob(), IsAt(280, 130));
    rig->Play("swing");
    rig->Play("slide", Playback::Once, 1);
    Wait(1.5s);
    // The hinge is at (240, 140) and the knob 40 right of it and 10 below. A turn of 90 makes that
    // 10 right and 40 above, and the slide, half way from 0 to 100 at 1.5 s, adds 50: (300, 180).
    EXPECT_THAT(Knob(), IsAt(300, 180));
    rig->ClearTracks();
    Wait(1s);
    EXPECT_THAT(Knob(), IsAt(300, 180));
    rig->SetToSetupPose();
    EXPECT_THAT(Knob(), IsAt(280, 130));
    EXPECT_TRUE(rig->Has("swing"));
    EXPECT_FALSE(rig->Has("swin"));
    EXPECT_THROW(rig->Play("swin"), Error);
}

TEST_F(RigTest, ACompletionWaitsOutInactivityAndMayStartTheNextPlay) {
    rig->Play("swing")->Then(rig, [this] { rig->Loop("swing")->Then(rig, count); });
    Wait(0.5s);
    node->Hide();
    Wait(5s);
    EXPECT_FALSE(rig->Current()->loop);
    node->Show();
    Wait(2.5s);
    // The first play had 0.5 s left when the node was hidden. The other 2 s after Show are two
    // rounds of the loop, each of which counts.
    EXPECT_EQ(completions, 2);
}

TEST_F(RigTest, AReplacedOrFrozenPlayDoesNotComplete) {
    rig->Play("swing")->Then(rig, count);
    rig->Play("swing")->Then(rig, count)->timeScale = 0;
    Wait(3s);
    EXPECT_EQ(completions, 0);
    rig->Current()->timeScale = 2;
    rig->Current()->endTime = 0.5s;
    Wait(0.25s);
    EXPECT_EQ(completions, 1);
    Wait(3s);
    EXPECT_EQ(completions, 1);
}

TEST_F(RigTest, AQueuedPlayCountsItsDelayFromTheStartOfTheOneBefore) {
    rig->Play("swing")->Then(rig, count);
    rig->Queue("slide", Playback::Once, 1.5s);
    rig->Queue("swing", Playback::Loop);
    Wait(1.4s);
    EXPECT_EQ(rig->Current()->Name(), "swing");
    EXPECT_EQ(completions, 1);
    Wait(0.1s);
    EXPECT_EQ(rig->Current()->Name(), "slide");
    // Slide starts at 1.5 s and lasts 2 s, so the loop queued without a delay takes over at 3.5 s.
    Wait(2s);
    EXPECT_TRUE(rig->Current()->loop);
}

TEST_F(RigTest, AClipMovesNodesRelativeToWhereTheyAreAndCanBeRewound) {
    const auto root = Build(R"(
ClipPlayer: {clips: {nudge: {length: 1, a: {x: [0, 10], scale: [1, 2]}, b: {active: {0: 0, 0.5: 1}}}}}
/a: {at: [100, 0], scale: 3}
/b: {active: false}
)");
    const auto player = root->Get<ClipPlayer>();
    const auto a = root->Child("a");
    player->completed.Add(player, count);
    player->Play("nudge");
    Wait(0.4s);
    EXPECT_FALSE(root->Child("b")->IsActiveSelf());
    a->anchoredPosition.x += 50;
    Wait(2s);
    // The clip adds its 10 to the 100 and the 50 moved meanwhile, and doubles the scale of 3.
    // Rewind takes back only the clip's share.
    EXPECT_THAT(Vec2(a->anchoredPosition.x, a->scale.x), IsAt(160, 6));
    EXPECT_TRUE(root->Child("b")->IsActiveSelf());
    EXPECT_EQ(completions, 1);
    player->Rewind();
    EXPECT_THAT(Vec2(a->anchoredPosition.x, a->scale.x), IsAt(150, 3));
}

}  // namespace
