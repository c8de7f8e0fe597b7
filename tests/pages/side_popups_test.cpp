// The popups and pages off the main road. Those that no button opens are asked for as their callers would.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/core/audio_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "pages/answer_marks.h"
#include "pages/coin_ani_item.h"
#include "pages/page_tools.h"
#include "pages/shop_item.h"
#include "services/ads/ad_manager.h"
#include "services/desktop/sdk_window.h"
#include "support/game_under_test.h"

namespace Kestrune {
namespace {

using namespace Engine;
using nlohmann::json;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

/// Eight packs, of which the first has three levels and the second, which needs five more, has one.
class SidePopups : public testing::Test {
protected:
    void SetUp() override {
        // The first row of the existing config serves as a model, so that fields these tests do
        // not care about keep usable values.
        const json model = json::parse(*game.files.Read("config/Game_LevelCfg.json"))["game_level"][0];
        json levels;
        for (int index = 0; index < 4; ++index) {
            levels.push_back(model);
            // Rows 0 to 2 go to pack 10001 and row 3 to pack 10002. The ids run from 1 across both
            // packs.
            levels.back().update(
                {{"id", index + 1}, {"cfgIndex", index}, {"packId", index < 3 ? 10001 : 10002}});
        }
        // Each inner list consists of pairs led by a string and becomes an object. The outer one
        // does not, and becomes an array.
        json packs{{{"id", 10001}, {"packName", "First"}, {"unlockCount", 0}, {"levelCount", 3}},
                   {{"id", 10002}, {"packName", "Second"}, {"unlockCount", 9}, {"levelCount", 1}}};
        // Six packs without levels, 10003 to 10008, bring the number to eight.
        for (int id = 10003; id <= 10008; ++id) packs.push_back({{"id", id}, {"packName", "Empty"}});
        game.files.Put("config/Game_LevelCfg.json", json{{"game_level", levels}}.dump());
        game.files.Put("config/Game_PackCfg.json", json{{"game_pack", packs}}.dump());
        // The config must be in place before the first script. Waiting for the home page lets the
        // tests use Progression and the save right away.
        ASSERT_TRUE(game.Play("expect BtnPlay shown \n wait 1"));
    }

    // Asks for a popup the way game code does. The payload tells the popup who asked or what for,
    // and stays empty for popups that need neither.
    static void Open(std::string_view popup, Payload data = {}) {
        PopupData request = PopupData::For(popup);
        request.data = std::move(data);
        PushPopup(std::move(request));
    }

    // Builds a layout on its own, without a page around it, so that a single part can be driven
    // directly.
    static Ref<Node> Make(std::string_view layout) {
        return Runtime::Current().GetAssets().Load<Template>(layout)->Instantiate();
    }

    // The states in the order of the list, so index 2 is the third level of the pack.
    static std::vector<LevelState> States() {
        std::vector<LevelState> states;
        for (const LevelPtr& level : FirstPack()) states.push_back(level->levelState);
        return states;
    }

    /// Every level is open from the start, so the offers have nothing to open unless a test locks some.
    static void LockAllButTheFirst() {
        // The levels are shared with the game, so changing a state here locks the level in the
        // running game. A restart opens them again, and a test that restarts must lock them anew.
        for (const LevelPtr& level : FirstPack()) {
            if (level != FirstPack().front()) level->levelState = LevelState::Locked;
        }
    }

    static const LevelController::LevelList& FirstPack() {
        return Progression().GetLevelList(Progression().packList().front());
    }

    // Home alone counts 1, the list over it 2, a level 3 and a popup over the level 4.
    static std::size_t StackSize() { return UIManager::instance().UIStack.size(); }
    const std::vector<std::string>& Events() const { return game.driver.Events(); }

    Testing::GameUnderTest game;
};

TEST_F(SidePopups, OneAdvertOpensOnlyTheLevelAskedFor) {
    ASSERT_TRUE(game.Play("tap BtnPlay \n wait 1"));
    LockAllButTheFirst();
    // The payload names the third level. The second stays locked as a control, to catch an offer
    // that opens the next locked level instead.
    Open("PopupAdLevelUnlock", FirstPack()[2]);
    // Closes the advert before its end. The five seconds leave room for a reward that would
    // wrongly come late.
    ASSERT_TRUE(game.Play("tap BtnAd2 \n tap Controls/BtnClose \n wait 5"));
    EXPECT_EQ(States()[2], LevelState::Locked) << "the advert was left early";

    // This time the advert runs to its end, and the popup has to close by itself.
    ASSERT_TRUE(game.Play("tap BtnAd2 \n expect PopupAdLevelUnlock hidden \n wait 1"));
    EXPECT_THAT(States(), ElementsAre(LevelState::UnPlay, LevelState::Locked, Not(LevelState::Locked)));
    // An advert for a single level must not count towards the offer that opens all of them.
    EXPECT_EQ(DataSaveManager::Player().levelAdCount, 0);
    EXPECT_EQ(StackSize(), 2);
}

// Three adverts open all levels. The first is watched in one popup, the other two after a restart
// in the second popup, so the count has to come from the save and be shared by both.
TEST_F(SidePopups, AdvertsCountTowardsAllLevelsAcrossBothOffersAndARestart) {
    ASSERT_TRUE(game.Play("tap BtnPlay \n wait 1"));
    LockAllButTheFirst();
    Open("PopupAdLevelUnlock", FirstPack()[1]);
    ASSERT_TRUE(game.Play("tap BtnAd1 \n expect AdCount says (1/3) \n restart \n tap BtnPlay \n wait 1"));

    LockAllButTheFirst();
    Open("PopupAdLevelUnlock2");
    ASSERT_TRUE(game.Play("tap BtnAd1 \n await EventId_RefreshLevelSelectPage"));
    const auto mark = [](const char* name) {
        return Runtime::Current().Root().FindDescendant(name)->Get<Image>()->sprite->name;
    };
    // Two of three adverts are watched now, so the second mark has the picture for done and the
    // third still the one for open.
    EXPECT_EQ(mark("State2"), "img_jindu1");
    EXPECT_EQ(mark("State3"), "img_jindu2");
    EXPECT_THAT(States(), Contains(LevelState::Locked));

    // The third advert completes the count: the popup goes and no level stays locked.
    ASSERT_TRUE(game.Play("tap BtnAd1 \n expect PopupAdLevelUnlock2 hidden \n wait 1"));
    EXPECT_THAT(States(), Each(Not(LevelState::Locked)));
    EXPECT_EQ(StackSize(), 2);
}

TEST_F(SidePopups, TheCoinsPopupLeadsBackToWhoAskedForIt) {
    ASSERT_TRUE(game.Play("level 3116"));
    // Without a source the popup simply closes and leaves the level on top. With LevelFail as its
    // source it must lead back to the failure popup, which makes a fourth entry on the stack.
    Open("PopupAddCoins");
    ASSERT_TRUE(game.Play("tap PopupAddCoins/BtnClose \n wait 1"));
    EXPECT_EQ(StackSize(), 3);

    Open("PopupAddCoins", AddCoinsSource::LevelFail);
    ASSERT_TRUE(game.Play("tap PopupAddCoins/BtnClose \n expect PopupLevelFail shown"));
    EXPECT_EQ(StackSize(), 4);
}

TEST_F(SidePopups, TheBoxAnnouncesItsCoinsAndVibratesOnlyIfAllowed) {
    // The events pile up over the whole run. The round without vibration comes first and must add
    // none, so the total after each round equals the setting.
    for (const int vibration : {0, 1}) {
        DataSaveManager::Player().openVibrateState = vibration;
        const int coinsBefore = DataSaveManager::Player().coin;
        Object listener;
        int announced = 0;
        // Listens as a coin display would and keeps the amount of the last announcement.
        PubSubManager::instance().Register(EventId_CoinsChange, &listener,
                                           [&](int coins) { announced = coins; });
        Open("PopupOpenBox");
        ASSERT_TRUE(game.Play("tap animation1/BtnAd \n expect PopupOpenBox hidden \n wait 1"));
        EXPECT_EQ(std::ranges::count(Events(), EventId_Vibrate), vibration);
        EXPECT_THAT(announced, testing::AllOf(testing::Ge(120), testing::Le(200)));
        // The box only announces its coins. The amount in the save must be the same as before.
        EXPECT_EQ(DataSaveManager::Player().coin, coinsBefore);
    }
    // A tap must still reach the home page, so nothing of the box may be left to block it.
    EXPECT_TRUE(game.Play("tap BtnPlay \n expect UILevelSelectPage shown"));
}

TEST_F(SidePopups, OnlyFiveStarsAskForAReviewAndTheNextLevelFollowsEitherWay) {
    ASSERT_TRUE(game.Play("level 3116"));
    // The middle of the fourth star, and the left tip of the fifth.
    for (const auto& [x, reviews] : {std::pair{120, 0}, {195, 1}}) {
        Publish(EventId_ShowRate);
        ASSERT_TRUE(game.Play(fmt::format("wait 1 \n tap at {} -88 \n tap BtnOK", x)));
        // Checked in both rounds: the next level has to follow whether or not a review was asked
        // for.
        EXPECT_TRUE(game.Play("await EventId_StartNextLevel within 1 \n wait 2"));
        EXPECT_EQ(game.log.Count("review"), reviews);
    }
    EXPECT_TRUE(DataSaveManager::Player().isShowRate);
}

// The payload says where the warning was opened, false for the list and true for a level. From the
// list, closing stays there and entering loads a level. From a level, entering goes on to the next
// one and closing leads back to the list.
TEST_F(SidePopups, TheWarningGoesOnOrBackByWhereItWasOpened) {
    ASSERT_TRUE(game.Play("tap BtnPlay \n wait 1"));
    Open("PopupWarning", false);
    ASSERT_TRUE(game.Play("tap Info/BtnClose \n wait 1"));
    EXPECT_EQ(StackSize(), 2);
    Open("PopupWarning", false);
    ASSERT_TRUE(game.Play("tap BtnEnter \n await EventId_GameLevelLoadComplete within 2 \n wait 1"));
    Open("PopupWarning", true);
    ASSERT_TRUE(game.Play("tap BtnEnter \n await EventId_StartNextLevel within 1 \n wait 2"));
    Open("PopupWarning", true);
    ASSERT_TRUE(game.Play("tap Info/BtnClose \n expect UILevelSelectPage shown \n wait 1"));
    // Both the warning and the level beneath it must have left the stack.
    EXPECT_EQ(StackSize(), 2);
}

TEST_F(SidePopups, TwoTapsInOneFrameSignOneDay) {
    ASSERT_TRUE(game.Play("tap BtnDaily \n wait 1"));
    // Published twice with no frame between, so the second request comes before the popup can
    // react to the first.
    Publish(EventId_DailySigin);
    Publish(EventId_DailySigin);
    ASSERT_TRUE(game.Play("tap BtnWait"));
    // One signing leads to day 2. If both had counted, it would be day 3.
    EXPECT_EQ(DataSaveManager::DailySigin().day, 2);
}

TEST_F(SidePopups, TheSwitchesReachTheAudioManager) {
    ASSERT_TRUE(game.Play("tap BtnSetting \n tap Music"));
    // Only the music may change here. One switch that also moved the other would fail on the next
    // line.
    EXPECT_FALSE(AudioManager::instance().Music());
    EXPECT_TRUE(AudioManager::instance().Sound());
    // Sound goes off and music on again before the restart, so the two end up different and a
    // mix-up of the saved values would be noticed.
    ASSERT_TRUE(game.Play("tap Sound \n tap Music \n restart \n expect BtnPlay shown"));
    EXPECT_TRUE(AudioManager::instance().Music());
    EXPECT_FALSE(AudioManager::instance().Sound());
}

TEST_F(SidePopups, ThePackPageOpensOnlyAnUnlockedPack) {
    // Pushed directly, since no button leads to this page. The tap at 0 -70 hits a locked pack, so
    // the stack must stay at home and pack page.
    UIManager::instance().PushView(UIConfig::kLevelPage);
    ASSERT_TRUE(game.Play(R"(wait 2
                             expect Slider says 0/4
                             expect LevelScrollView says Lv.1-3
                             expect LevelScrollView says Finished
                             expect LevelScrollView says Get 5
                             tap at 0 -70
                             wait 1)"));
    // Opening the pack would have changed the stack.
    EXPECT_EQ(StackSize(), 2);
    // Every theme is bound on the way down, and one pack more than there are themes.
    EXPECT_TRUE(game.Play(R"(wheel LevelScrollView -20
                             wait 2
                             wheel LevelScrollView 20
                             wait 2
                             tap at 0 220
                             expect UILevelSelectPage shown)"));
}

TEST_F(SidePopups, CoinsFlyInTurnAndArePutBackTogether) {
    const Ref<Node> burst = Make("ui/parts/coin_burst");
    const auto coins = burst->Add<CoinAniItem2>();
    // The second flight uses the same coins, so it also checks that the first one put them back.
    for (int flight = 0; flight < 2; ++flight) {
        coins->StartAni({500, 300});
        ASSERT_TRUE(game.Play("wait 1.1"));
        // After 1.1 seconds the first coin has arrived and the fifth is still short of the target,
        // so they start one after another. The first stays visible until the rest are in.
        EXPECT_NEAR(burst->Child("Coin1")->WorldPosition().x, 500, 0.1);
        EXPECT_LT(burst->Child("Coin5")->WorldPosition().x, 490);
        EXPECT_TRUE(burst->Child("Coin1")->IsActiveSelf());
        ASSERT_TRUE(game.Play("wait 0.2"));
        // Once the last coin is in, all of them are hidden and moved to their local origin
        // together.
        for (const Ref<Node>& coin : burst->Children()) {
            EXPECT_FALSE(coin->IsActiveSelf());
            EXPECT_EQ(coin->LocalPosition(), Vec2{});
        }
    }
}

// The second OnShow replaces the callback but does not cancel the first run. Both runs end with
// the later callback, so 'a' is never heard and 'b' twice. The right mark started first and still
// reports last.
TEST_F(SidePopups, AMarkShownTwiceRunsItsLastCallbackTwice) {
    const auto wrong = Make("ui/WrongItem")->Get<WrongItem>();
    const auto right = Make("ui/RightItem")->Get<RightItem>();
    std::string calls;
    right->OnShow({right, [&] { calls += 'r'; }});
    wrong->OnShow({wrong, [&] { calls += 'a'; }});
    wrong->OnShow({wrong, [&] { calls += 'b'; }});
    ASSERT_TRUE(game.Play("wait 1"));
    EXPECT_EQ(calls, "bbr");
    // Two overlapping runs must not leave the mark at a size in between.
    EXPECT_EQ(wrong->GetNode().scale, (Vec2{1, 1}));
}

TEST_F(SidePopups, AFlipBookShowsOneFrameAtATimeAndStartsOver) {
    // A book of two frames, so the third picture has to be the first one again.
    game.files.Put("book.yaml", "{SpriteFrameItem: {}, /A: {Image: {}}, /B: {Image: {}}}");
    const Ref<Node> book = Make("book");
    ASSERT_TRUE(game.Play("wait 0.1"));
    std::string shown;
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(game.Play("wait 0.2"));
        // Adds the name of every active frame. Two frames visible at once would add two letters in
        // one turn, so "ABA" covers both the single frame and the return to the start.
        for (const Ref<Node>& frame : book->Children()) shown += frame->IsActiveSelf() ? frame->Name() : "";
    }
    EXPECT_EQ(shown, "ABA");
}

TEST(ShopPrice, HasNoTrailingZeros) {
    // Prices are given in cents. The fraction is dropped only when it is zero, so 500 becomes $5
    // and not $5.00.
    EXPECT_EQ(PriceText(1999), "$19.99");
    EXPECT_EQ(PriceText(500), "$5");
}

struct PopupPictures : testing::Test {
    // Declared before the game, which is given a pointer to it, so it is built first and destroyed
    // last.
    Testing::PreparingDisplay display;
    Testing::GameUnderTest game{{.game = {.display = &display}}};
};

TEST_F(PopupPictures, AreAskedForWhileAPopupShownBeforeIsOnItsWay) {
    const auto isHosted = [] {
        return static_cast<bool>(Runtime::Current().Root().FindDescendant("PopupSetting"));
    };
    std::vector<bool> wasHosted;
    // Set before the first script, so each entry goes with the call of the same index in
    // display.calls. The search below uses that index without an offset.
    display.onPrepare = [&] { wasHosted.push_back(isHosted()); };
    // Opens and closes the popup once, because the test is about one that was shown before.
    ASSERT_TRUE(game.Play("tap BtnSetting \n tap Music \n tap BtnReturn \n expect PopupSetting hidden"));

    // Calls up to here belong to the first showing and are left out of the search.
    const std::size_t before = display.calls.size();
    ASSERT_TRUE(game.Play("tap BtnSetting \n tap Music"));
    std::vector<std::shared_ptr<const Texture>> shown;
    for (const auto& graphic : Runtime::Current()
                                   .Root()
                                   .FindDescendant("PopupSetting")
                                   ->GetAllInChildren<Graphic>(Descendants::All))
        graphic->AddPictures(shown);
    // The first call since then that asks for any picture of the popup. The calls hold weak
    // references, hence the lock before comparing.
    const auto asked = std::find_if(display.calls.begin() + static_cast<std::ptrdiff_t>(before),
                                    display.calls.end(), [&](const auto& call) {
                                        return std::ranges::any_of(call, [&](const auto& texture) {
                                            return std::ranges::find(shown, texture.lock()) != shown.end();
                                        });
                                    });
    // Without a match the index below would point past the end.
    ASSERT_NE(asked, display.calls.end());
    EXPECT_FALSE(wasHosted.at(static_cast<std::size_t>(asked - display.calls.begin())));
    // Asked for before it was hosted, and none that it does not show.
    for (const auto& texture : *asked) {
        EXPECT_NE(std::ranges::find(shown, texture.lock()), shown.end());
    }
}

TEST_F(PopupPictures, AreAskedForWhatAPopupHidesAsItCloses) {
    ASSERT_TRUE(game.Play("tap BtnSetting \n tap Music"));
    std::vector<std::shared_ptr<const Texture>> beneath;
    // Takes a button of the home page as a sample of what the popup covers and what shows again
    // after it closes.
    for (const auto& graphic :
         Runtime::Current().Root().FindDescendant("BtnPlay")->GetAllInChildren<Graphic>(Descendants::All))
        graphic->AddPictures(beneath);
    // The search asks for a call that holds all of these, and an empty list would match any call.
    ASSERT_FALSE(beneath.empty());
    std::vector<bool> wasHosted;
    // Set only now, after earlier calls, so an index into display.calls has to be lowered by
    // before to fit this list.
    display.onPrepare = [&] {
        wasHosted.push_back(static_cast<bool>(Runtime::Current().Root().FindDescendant("PopupSetting")));
    };
    const std::size_t before = display.calls.size();
    ASSERT_TRUE(game.Play("tap BtnReturn \n expect PopupSetting hidden"));
    const auto asked = std::find_if(display.calls.begin() + static_cast<std::ptrdiff_t>(before),
                                    display.calls.end(), [&](const auto& call) {
                                        return std::ranges::all_of(beneath, [&](const auto& picture) {
                                            return std::ranges::any_of(call, [&](const auto& texture) {
                                                return texture.lock() == picture;
                                            });
                                        });
                                    });
    ASSERT_NE(asked, display.calls.end());
    // The request must come while the popup is still in place. Asked for later, the pictures would
    // be uncovered before they are prepared.
    EXPECT_TRUE(wasHosted.at(static_cast<std::size_t>(asked - display.calls.begin()) - before));
}

// A popup and an advert each wait for their pictures, but not for long.
TEST_F(PopupPictures, AndAdvertsWaitForTheirPicturesButNotForLong) {
    const auto isShown = [](std::string_view name) {
        return static_cast<bool>(Runtime::Current().Root().FindDescendant(name));
    };
    const auto isAdvertShown = [] {
        return static_cast<bool>(Runtime::Current().Root().TryGetInChildren<SdkWindow>());
    };
    // Holds the popup back: after 0.15 seconds it is not yet in the tree. As soon as the display
    // is ready, 0.05 seconds are enough for it.
    display.isReady = false;
    ASSERT_TRUE(game.Play("tap BtnSetting \n wait 0.15"));
    EXPECT_FALSE(isShown("PopupSetting"));
    display.isReady = true;
    ASSERT_TRUE(game.Play("wait 0.05"));
    EXPECT_TRUE(isShown("PopupSetting"));
    ASSERT_TRUE(game.Play("tap BtnReturn \n expect PopupSetting hidden"));

    // Never ready: it is shown all the same, in time.
    display.isReady = false;
    ASSERT_TRUE(
        game.Play("tap BtnSetting \n wait 0.5 \n expect PopupSetting shown \n tap BtnReturn \n wait 1"));

    const std::size_t before = display.calls.size();
    AdManager::instance().ShowFullAd();
    // Not there after 0.15 seconds and there after 0.4, so the wait for an advert ends between the
    // two although its pictures are never ready.
    ASSERT_TRUE(game.Play("wait 0.15"));
    EXPECT_FALSE(isAdvertShown());
    std::set<std::string> asked;
    for (auto call = display.calls.begin() + static_cast<std::ptrdiff_t>(before); call != display.calls.end();
         ++call) {
        for (const auto& texture : *call) asked.insert(texture.lock()->file);
    }
    // The wall and one poster stand for the advert's pictures. Others may be asked for as well.
    EXPECT_THAT(asked, IsSupersetOf({"ui/sdk/wall/wall.jpg", "ui/sdk/posters/dolls.png"}));
    ASSERT_TRUE(game.Play("wait 0.25"));
    EXPECT_TRUE(isAdvertShown());

    // Closed, it waits as long for what it hides, which it asks for, and none of its own.
    const std::size_t beforeClosing = display.calls.size();
    ASSERT_TRUE(game.Play("tap BtnClose \n wait 0.15"));
    EXPECT_TRUE(isAdvertShown());
    // Exactly one request for the closing, which is why calls.back() below is sure to be that one.
    ASSERT_EQ(display.calls.size(), beforeClosing + 1);
    std::set<std::string> beneath;
    for (const auto& texture : display.calls.back()) beneath.insert(texture.lock()->file);
    EXPECT_THAT(beneath, testing::Contains(testing::StartsWith("ui/HomePage/")));
    for (const char* own : {"ui/sdk/wall/", "ui/sdk/posters/"})
        EXPECT_THAT(beneath, testing::Not(testing::Contains(testing::StartsWith(own))));
    // That makes 0.35 seconds since the tap, enough for the wait to be over without the display
    // ever being ready.
    ASSERT_TRUE(game.Play("wait 0.2"));
    EXPECT_FALSE(isAdvertShown());
    // Once what it hides is ready, it goes at once.
    display.isReady = true;
    AdManager::instance().ShowFullAd();
    ASSERT_TRUE(game.Play("wait 0.05 \n tap BtnClose"));
    EXPECT_FALSE(isAdvertShown());
}

TEST_F(PopupPictures, AndTheMaskThatTheNextLevelOpensUnderAreAskedForOnceALevelIsWon) {
    ASSERT_TRUE(game.Play("level 1072"));
    // Taken from the running level, so its texture can be looked for in the calls made after the
    // win.
    const Handle<Sprite> mask = Runtime::Current().Root().FindDescendant("Obj_mask")->Get<Image>()->sprite;
    const std::size_t before = display.calls.size();
    Publish(EventId_LevelComplete, Progression().CurrentLevelData());
    // No button has been tapped yet. The request must come from the win itself, ahead of the
    // player going on.
    ASSERT_TRUE(game.Play("wait 0.1"));
    const auto asked = std::find_if(display.calls.begin() + static_cast<std::ptrdiff_t>(before),
                                    display.calls.end(), [&](const auto& call) {
                                        return std::ranges::any_of(call, [&](const auto& texture) {
                                            return texture.lock() == mask->texture;
                                        });
                                    });
    EXPECT_NE(asked, display.calls.end());
}

TEST_F(PopupPictures, AndTheMaskThatTheFirstLevelOpensUnderAreAskedForWhenTheLevelListShows) {
    const std::size_t before = display.calls.size();
    ASSERT_TRUE(game.Play("tap UIHomePage/BtnPlay \n expect UILevelSelectPage shown within 1"));
    std::set<std::string> asked;
    for (auto call = display.calls.begin() + static_cast<std::ptrdiff_t>(before); call != display.calls.end();
         ++call) {
        for (const auto& texture : *call) {
            // A texture may have been freed since it was asked for, so one that is gone is passed
            // over.
            if (const auto alive = texture.lock()) asked.insert(alive->file);
        }
    }
    EXPECT_THAT(asked, testing::Contains("levels/shared/intro/mask.jpg"));
    // Confirms that a level really opens under this picture. Otherwise the check above could pass
    // on a file that no level uses.
    ASSERT_TRUE(game.Play("level 1072"));
    EXPECT_EQ(Runtime::Current().Root().FindDescendant("Obj_mask")->Get<Image>()->sprite->texture->file,
              "levels/shared/intro/mask.jpg");
}

}  // namespace
}  // namespace Kestrune
