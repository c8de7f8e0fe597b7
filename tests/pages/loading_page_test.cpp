#include <gmock/gmock.h>

#include "support/game_under_test.h"

namespace Kestrune {
namespace {

// The run opens on the game's mark and name, a few frames before the loading page can load; the page then
// takes their place, so that no page sliding out later uncovers them.
TEST(LoadingPage, TheFirstFramesShowTheNameUntilThePageTakesOver) {
    Testing::GameUnderTest game;
    ASSERT_TRUE(game.Play("wait 0.017 \n expect Launch/Mark shown within 0 \n expect Launch says Kestrune"));

    ASSERT_TRUE(game.Play("expect UIHomePage shown \n expect UILoadingPage hidden"));
    EXPECT_TRUE(game.Play("expect Launch hidden within 0"));
}

}  // namespace
}  // namespace Kestrune
