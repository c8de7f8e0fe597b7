/*
 * Checks, without playing them, that each listed level has a script that loads and awaits the
 * level's completion event.
 */
#include <gmock/gmock.h>

#include "drive/level_list.h"
#include "support/game_under_test.h"

namespace Kestrune::Drive {
namespace {

TEST(Playthroughs, EveryListedLevelHasOneThatCompletesIt) {
    Testing::GameUnderTest game;
    ASSERT_TRUE(game.Play("await EventId_HideLoading"));
    ASSERT_FALSE(ListedLevels().empty());
    for (const int level : ListedLevels()) {
        // Stays empty if loading throws, so the second check then fails too.
        Script script;
        EXPECT_NO_THROW(script = LoadScript(fmt::format("{}/{}.play", KESTRUNE_PLAYTHROUGHS, level)));
        EXPECT_TRUE(std::ranges::any_of(
            script, [](const Step& step) { return step.text.starts_with("await EventId_LevelComplete"); }))
            << "level " << level << " is not played to its end";
    }
}

}  // namespace
}  // namespace Kestrune::Drive
