#include <gmock/gmock.h>

#include "support/game_under_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// The new copy of the level starts its music in `Init`, just as the old one stops all music on its way out.
TEST(LevelMusic, StartedInInitStillPlaysAfterGivingUp) {
    Testing::GameUnderTest game;
    ASSERT_TRUE(game.Play("level 3141 \n drag leaf by 200 0 \n expect leaf hidden"));
    ASSERT_THAT(game.speakers.Sounding(), Contains(HasSubstr("bgm4")));

    ASSERT_TRUE(game.Play(
        "await EventId_TimeNotEnough within 1200 \n tap BtnClose2 \n expect leaf shown \n wait 10"));
    EXPECT_THAT(game.speakers.Sounding(), Contains(HasSubstr("bgm4")).Times(1));
}

}  // namespace
