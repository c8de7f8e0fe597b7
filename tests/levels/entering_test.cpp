#include <gtest/gtest.h>

#include "levelengine/choose_window.h"
#include "levelengine/game_level_4001.h"
#include "levelengine/scene_object_base.h"
#include "support/game_under_test.h"

namespace Kestrune {
namespace {

// A jump to a scene skips its set-up, so what must hold however the scene is reached is done on entering it.
TEST(EnteringAScene, WiresTheAnswersOfLightsOutsRoom404) {
    Testing::GameUnderTest game;
    ASSERT_TRUE(game.Play("level 3128"));
    const auto host = GameLevel4001::curActiveScene()->GetNode().TryGetInParents<GameLevel4001>();
    const auto room = host->Get<ChooseWindow>("Obj_scene/Three/ChooseWindow");
    EXPECT_FALSE(room->winAction || room->failAction);
    host->EnterScene(2, {});
    EXPECT_TRUE(room->winAction && room->failAction);
}

}  // namespace
}  // namespace Kestrune
