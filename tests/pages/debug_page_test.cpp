/*
 * Runs the whole game up to its home page and works the debug page by scripted taps, checking the
 * page's state, the published events and the saved values. ConfiguredGame supplies the server's
 * reply, in which a GM of 1 lets the page open and 0 keeps it shut. It also waits until that reply
 * has been read, so the taps on the logo come after the permission is known.
 */
#include <gmock/gmock.h>

#include "framework/core/local_storage_util.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "support/game_under_test.h"

namespace Kestrune {
namespace {

using testing::Contains;
using testing::Not;

/// The game at its home page, once the configuration server's reply has been read.
class ConfiguredGame : public Testing::GameUnderTest {
public:
    explicit ConfiguredGame(int gm)
        : GameUnderTest({.game = {.options = {.configUrl = "http://config.test"}}}) {
        // Doubled braces are literal for fmt, so gm = 1 gives {"data": {"GM": 1}}.
        http.ReplyOk(fmt::format(R"({{"data": {{"GM": {}}}}})", gm));
        EXPECT_TRUE(Play("await EventId_ReceiveVexo \n expect BtnPlay shown \n wait 1"));
        EXPECT_THAT(http.requests, testing::SizeIs(1));
    }
};

bool IsDebugPageUp() {
    return UIManager::instance().IsShowView(UIConfig::kCheatPage);
}

TEST(DebugPage, StaysShutUnlessTheServerAllowsIt) {
    ConfiguredGame game(0);
    game.driver.Run("tap Logo x5 \n wait 1");
    EXPECT_FALSE(IsDebugPageUp());
}

TEST(DebugPage, OpensOnFiveQuickTapsAndComesBackWhole) {
    ConfiguredGame game(1);
    // Five taps in all, but the 4 s gap before the last keeps them from counting as one quick
    // series.
    game.driver.Run("tap Logo x4 \n wait 4 \n tap Logo \n wait 1");
    EXPECT_FALSE(IsDebugPageUp());
    game.driver.Run(R"(tap Logo x5
                       tap UICheatPage/BtnHide
                       expect BtnShow hidden
                       expect BtnLoad hidden within 0
                       tap Logo x5
                       expect BtnLoad shown)");
}

TEST(DebugPage, LoadsOnlyAWholeNumberAndUnlocksOnce) {
    ConfiguredGame game(1);
    // The play delimiter is needed because the text holds )" after TMP, which would end a plain
    // raw string.
    game.driver.Run(R"play(tap Logo x5
                       level 3116
                       expect LevelTMP says Id=>1(0)order=>1
                       tap "InputField (TMP)"
                       type 1x
                       tap BtnLoad
                       wait 1)play");
    EXPECT_THAT(game.driver.Events(), Contains(EventId_UnlockAllLevel));
    // "1x" is refused as a whole rather than read as 1.
    EXPECT_THAT(game.driver.Events(), Not(Contains(EventId_LoadLevelById)));

    // Backspace leaves "1", which loads. Events() has to cover the latest Run alone here, or the
    // unlock heard before would still be listed.
    game.driver.Run("tap \"InputField (TMP)\" \n key Backspace \n tap BtnLoad \n wait 2");
    EXPECT_THAT(game.driver.Events(), Contains(EventId_GameLevelLoadComplete));
    EXPECT_THAT(game.driver.Events(), Not(Contains(EventId_UnlockAllLevel)));
    game.driver.Run("tap BtnJump \n await EventId_JumpLevel within 1");
}

TEST(DebugPage, SkipsAdvertsAndWipesSavesWithoutTouchingTheRecords) {
    ConfiguredGame game(1);
    game.driver.Run(R"(tap Logo x5
                       tap UICheatPage/BtnNoAd
                       tap BtnShop
                       tap BtnReturn
                       tap PopupAddCoins/BtnAd
                       await EventId_PlayTopBarCoinAni within 0.2
                       tap BtnSetting
                       tap Music
                       tap BtnReturn
                       tap BtnClear)");
    // The advert was skipped, yet after the wipe the player's record has to read noAd as false.
    EXPECT_FALSE(DataSaveManager::Player().noAd);
    EXPECT_EQ(LocalStorageUtil::GetCacheInt("Music"), 0);
    EXPECT_EQ(DataSaveManager::Player().openBGMState, 0);
}

}  // namespace
}  // namespace Kestrune
