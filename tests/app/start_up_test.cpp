// The whole start-up, on the real pages and tables.
#include <gmock/gmock.h>

#include "engine/ui/event_system.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "support/game_under_test.h"

namespace Kestrune {
namespace {

using Testing::GameUnderTest;

// Goes through the ids from `kTopBar` to `kWorldTipsPage`, both included, so the result is in
// ascending order and a comparison also catches a page that should not be there.
std::vector<int> ShownPages() {
    std::vector<int> shown;
    for (int id = UIConfig::kTopBar; id <= UIConfig::kWorldTipsPage; ++id) {
        if (UIManager::instance().IsShowView(id)) shown.push_back(id);
    }
    return shown;
}

TEST(StartUpTest, TheHomePageDoesNotWaitForTheServer) {
    Drive::DriverOptions options;
    options.game.options.configUrl = "http://config.test";
    GameUnderTest game(options);
    // No reply has been given yet, so whatever is on screen after this wait came up without the
    // server.
    ASSERT_TRUE(game.Play("wait 2"));

    EXPECT_THAT(ShownPages(), testing::ElementsAre(UIConfig::kTopBar, UIConfig::kHomePage));
    EXPECT_EQ(UIManager::instance().UIStack.size(), 1U);
    EXPECT_TRUE(Engine::EventSystem::Current().IsEnabled());

    game.http.ReplyOk(R"({"data": {"default_coin": 75, "level_order": "0,0,1,0"}})");
    // The reply must be applied before the restart; the values below are then those of the game
    // that came up afterwards.
    ASSERT_TRUE(game.Play("await EventId_OnResetLevelData \n restart \n wait 2"));
    EXPECT_EQ(DataSaveManager::Player().coin, 75);
    EXPECT_EQ(DataSaveManager::Player().levelIndex, 3);
}

TEST(StartUpTest, AMissingTableOrRootEndsTheProgramWithItsName) {
    for (const auto& [file, name] :
         {std::pair{"config/Game_PackCfg.json", "Game_PackCfg"}, {"ui/UIRoot.yaml", "UIRoot"}}) {
        GameUnderTest game;
        // Removed before `Play`, so that the game meets the gap while it starts.
        game.files.Remove(file);
        const testing::AssertionResult played = game.Play("wait 2");
        // The errors logged here are expected, so they are taken out of the log.
        game.log.TakeErrors();

        EXPECT_FALSE(played);
        EXPECT_THAT(played.message(), testing::HasSubstr(name));
    }
}

// The banner is seen first, so its absence after the restart shows that the purchase was made and
// remembered, not that no banner ever came.
TEST(StartUpTest, NoAdsBoughtOnTheHomePageKeepsTheBannerAwayAfterARestart) {
    GameUnderTest game;
    EXPECT_TRUE(game.Play(R"(
        expect banner shown
        tap BtnNoAd
        tap BtnConfirm
        restart
        wait 2
        expect banner hidden within 0
        expect BtnNoAd/NoAD shown
    )"));
}

}  // namespace
}  // namespace Kestrune
