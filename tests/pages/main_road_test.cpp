// The races and faults of the way from the home page through a level, which a script cannot time.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/registry.h"
#include "engine/ui/event_system.h"
#include "framework/core/adr_res_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "levelengine/base_game_mode.h"
#include "pages/level_item.h"
#include "pages/page_tools.h"
#include "pages/popups/ui_popup_page.h"
#include "pages/ui_play_game_page.h"
#include "pages/ui_top_bar.h"
#include "support/game_under_test.h"

namespace Kestrune {
namespace {

using namespace Engine;
using testing::ElementsAre;

// Long enough that the last rows lie far from the first, as the jump to the end and the check of
// row 25 need.
constexpr int kLevelCount = 40;
// Row 0 has id 1 and number 9000, the last row id 40 and number 9039. The save keys its data by
// the id, scripts name a level by the number.
constexpr int kFirstNumber = 9000;

/// Levels 9000 and up, each with a picture of its own and a minute on the clock. Their host has no scenes.
class MainRoad : public testing::Test {
protected:
    void SetUp() override {
        auto rows = nlohmann::json::array();
        for (int index = 0; index < kLevelCount; ++index) {
            const std::string number = std::to_string(kFirstNumber + index);
            rows.push_back({{"id", index + 1},
                            {"packId", 10001},
                            {"cfgIndex", index},
                            {"prefabPath", number},
                            {"imagePath", number},
                            {"title", "Tale " + number},
                            {"des", "Tale " + number},
                            {"time", 60}});
            // The picture's file bears the same words as the level's title, so a cell's texture
            // can be compared directly with the name written beside it.
            const nlohmann::json picture{{"file", "Tale " + number}, {"rect", {0, 0, 16, 9}}};
            const nlohmann::json sheet{{"size", {16, 9}}, {"pictures", {{"picture", picture}}}};
            game.files.Put("levels/" + number + "/cover.sheet.json", sheet.dump());
            // The layout names the EmptyLevel component registered below. Tests that need a broken
            // or an untimed level put another text in its place before they open it.
            game.files.Put("levels/" + number + "/level.yaml", "EmptyLevel: {}");
        }
        game.files.Put("config/Game_LevelCfg.json", nlohmann::json{{"game_level", rows}}.dump());
    }

    // The view is dereferenced without a check, so ask only for a page that has been created and
    // not yet destroyed.
    static Node& Page(int id) { return UIManager::instance().FindView(id)->GetNode(); }
    static UIPlayGamePage& PlayPage() { return *Page(UIConfig::kPlayGamePage).Get<UIPlayGamePage>(); }
    // Counts what hangs in the container and not what the game believes is loaded, so a level left
    // behind or loaded twice shows up here.
    static int LevelInstances() { return Page(UIConfig::kPlayGamePage).Child("GameContainer")->ChildCount(); }
    static Ref<AGridView> Grid() { return Page(UIConfig::kLevelSelectPage).Get<AGridView>("GridView"); }

    // Ids from the bottom of the stack to the top, the order in which kList and its fellows are
    // written.
    static std::vector<int> Stack() {
        std::vector<int> ids;
        for (const auto& entry : UIManager::instance().UIStack) ids.push_back(entry.record->ID);
        return ids;
    }

    // Steps whole frames without a script, for tests that must act at a given moment in a slide or
    // a load.
    void Tick(int frames = 1) {
        while (frames-- > 0) game.driver.Game().Tick();
    }

    // Gives slides, delays and loads three seconds to run out, then compares the end state: the
    // popup host may be visible only as the top page, and input must be enabled again. The stack
    // must not be empty. A failed ASSERT leaves only this helper, and the calling test goes on.
    void ExpectSettledOn(const std::vector<int>& stack) {
        ASSERT_TRUE(game.Play("wait 3"));
        EXPECT_EQ(Stack(), stack);
        EXPECT_TRUE(UIManager::instance().IsShowView(stack.back()));
        EXPECT_EQ(UIManager::instance().IsShowView(UIConfig::kPopup), stack.back() == UIConfig::kPopup);
        EXPECT_TRUE(EventSystem::Current().IsEnabled());
    }

    const std::vector<int> kList{UIConfig::kHomePage, UIConfig::kLevelSelectPage};
    const std::vector<int> kLevel{UIConfig::kHomePage, UIConfig::kLevelSelectPage, UIConfig::kPlayGamePage};
    const std::vector<int> kPopupOverLevel{UIConfig::kHomePage, UIConfig::kLevelSelectPage,
                                           UIConfig::kPlayGamePage, UIConfig::kPopup};
    Testing::GameUnderTest game;
};

// Starts the clock as soon as it gets its level, with the 60 seconds of the row from SetUp.
class EmptyLevel final : public BaseGameMode {
    void InitView(LevelPtr level) override { Publish(EventId_StartGameTimeCount, level->Cfg().time); }
};
// Ties the class to the name that the level.yaml texts use.
REGISTER_COMPONENT(EmptyLevel);

// Each event published here would restart, replace or cover a level if one were open. After the
// return they must change neither the stack, nor the container, nor the top bar. The second round
// also proves that the level can be opened again after the first.
TEST_F(MainRoad, NothingReachesALevelThatThePlayerHasLeft) {
    // The first delay falls in the page's slide, the second after it has closed.
    for (const int delay : {3, 60}) {
        ASSERT_TRUE(game.Play("level 9000 \n tap BtnReturn"));
        Tick(delay);
        Publish(EventId_RefreshCurrentGame);
        Publish(EventId_StartNextLevel);
        Publish(EventId_TimeNotEnough, true);
        Publish(EventId_ShowTips);
        Publish(EventId_ShowAnswer);
        ExpectSettledOn(kList);
        EXPECT_EQ(LevelInstances(), 0);
        EXPECT_EQ(UITopBar::Instance()->pageState, UITopBar::PageState::LevelSelect);
    }
}

TEST_F(MainRoad, AFailureThatFallsDueAfterReturnShowsNoPopup) {
    ASSERT_TRUE(game.Play("level 9000"));
    // Published while the level is still open, so that what it sets off is still pending when the
    // return is tapped.
    Publish(EventId_LevelFail);
    ASSERT_TRUE(game.Play("tap BtnReturn"));
    ExpectSettledOn(kList);
}

TEST_F(MainRoad, NextLoadsTheFollowingLevelOnceAndLetsGoOfTheLast) {
    ASSERT_TRUE(game.Play("level 9000"));
    Publish(EventId_LevelComplete, Progression().CurrentLevelData());
    // The two taps follow each other without a wait between them. Going on twice would end at Tale
    // 9002 instead of 9001.
    ASSERT_TRUE(game.Play("wait 1 \n tap LevelComplete1/BtnClose \n tap at 0 -264"));
    ExpectSettledOn(kLevel);
    EXPECT_TRUE(game.Play("expect LevelTMP says Tale 9001"));
    // No reference to the finished level may remain once the next one stands. A count above 0
    // would keep its layout loaded.
    EXPECT_EQ(AdrRes::AdrResManager::ResCount(UIConfig::LayoutKey("Levels/Level9000")), 0);
}

TEST_F(MainRoad, RestartsThatOverlapLeaveOneLevel) {
    ASSERT_TRUE(game.Play("level 9000"));
    // No frame passes between the two requests, so the second arrives before the first can have
    // finished its load.
    Publish(EventId_RefreshCurrentGame);
    Publish(EventId_RefreshCurrentGame);
    ExpectSettledOn(kLevel);
    EXPECT_EQ(LevelInstances(), 1);
    // One instance must go with one reference. A count of 2 would mean that the overtaken load was
    // not given back.
    EXPECT_EQ(AdrRes::AdrResManager::ResCount(UIConfig::LayoutKey("Levels/Level9000")), 1);
}

TEST_F(MainRoad, ALevelThatCannotBeLoadedLeadsBackToTheListAndSaysSo) {
    // Three ways to fail, one for each of the first cells: no layout at all, a field the component
    // does not know, and a layout without a level component at its root.
    game.files.Remove("levels/9000/level.yaml");
    game.files.Put("levels/9001/level.yaml", "EmptyLevel: {noSuchField: 1}");
    game.files.Put("levels/9002/level.yaml", "/NoHost: {}");
    ASSERT_TRUE(game.Play("tap UIHomePage/BtnPlay \n wait 1"));
    for (int index = 0; index < 3; ++index) {
        // Calls the button's callback directly, so the cell is opened without a tap that has to
        // find it on the screen.
        Grid()->CellAt(index)->GetNode().Get<AButton>()->TouchCallback();
        EXPECT_TRUE(game.Play("expect UIWorldTips says could not be opened"));
        ExpectSettledOn(kList);
        EXPECT_EQ(LevelInstances(), 0);
        EXPECT_FALSE(game.log.TakeErrors().empty());
    }
    // A sound level must still open after three failures, so none of them may leave the loading
    // state or the input blocked.
    EXPECT_TRUE(game.Play("level 9003"));
}

// The first visit lasts 10 seconds, a restart, then 7.5 more, which makes 17.5 and not 7.5. The 5
// seconds spent in the list belong to neither visit, and the second one counts 3.5 from zero.
TEST_F(MainRoad, ThePlayTimeCoversEveryAttemptAndIsSentOnce) {
    ASSERT_TRUE(game.Play("level 9000 \n wait 10"));
    Publish(EventId_RefreshCurrentGame);
    ASSERT_TRUE(game.Play(
        "wait 7.5 \n tap BtnReturn \n wait 5 \n level 9000 \n wait 3.5 \n tap BtnReturn \n wait 1"));
    const std::string sent = Runtime::Current().GetPlatform().data.Read("analytics.jsonl").value_or("");
    // A character other than a digit must follow each number, so 17 and 17.5 both match but 170
    // does not.
    EXPECT_THAT(sent, testing::ContainsRegex(
                          "level_back.*duration[^0-9]+17[^0-9].*level_back.*duration[^0-9]+3[^0-9]"));
}

TEST_F(MainRoad, AnUntimedLevelHasNoClock) {
    game.files.Put("levels/9000/level.yaml", "EmptyLevel: {needTimeCount: false}");
    // EmptyLevel still publishes its 60 seconds, so after 70 a clock that ran all the same would
    // have brought up the run-out popup.
    ASSERT_TRUE(game.Play("level 9000 \n wait 70 \n expect TimeCount hidden within 0"));
    ExpectSettledOn(kLevel);
}

TEST_F(MainRoad, TheRunOutPopupComesBackAfterEveryTapBesideIt) {
    ASSERT_TRUE(game.Play("level 9000 \n await EventId_TimeNotEnough \n wait 1"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The point lies beside the popup, so the tap closes it. With no time left the event has
        // to come again within a second.
        ASSERT_TRUE(game.Play("tap at 900 -500 \n await EventId_TimeNotEnough within 1"));
        ExpectSettledOn(kPopupOverLevel);
        // The popup must be back at full size and not keep a scale from the close that was just
        // cut off.
        EXPECT_EQ(Page(UIConfig::kPopup).scale, Vec2(1, 1));
    }
    ASSERT_TRUE(game.Play("tap PopupAddTime/BtnAd \n await EventId_TimeAdd"));
    ExpectSettledOn(kLevel);
    // The clock stood at zero, so 177 is a gain of 180 seconds less the three that ExpectSettledOn
    // waits.
    EXPECT_NEAR(PlayPage().TimeLeft().count(), 177, 0.2);
}

TEST_F(MainRoad, OfSeveralRequestsTheLastIsHostedAndTheClockWaitsForIt) {
    ASSERT_TRUE(game.Play("level 9000 \n tap BtnTime \n wait 1"));
    // Read while the time popup is open. The clock stands still then, which is why the later
    // comparison can ask for exact equality.
    const Seconds timeLeft = PlayPage().TimeLeft();
    PushPopup(PopupData::For("PopupTips"));
    // Five frames leave the first request still on its way when the second overtakes it.
    Tick(5);
    PushPopup(PopupData::For("PopupAnswer"));
    ExpectSettledOn(kPopupOverLevel);
    EXPECT_EQ(Page(UIConfig::kPopup).Child("Container")->ChildCount(), 1);
    EXPECT_EQ(PlayPage().TimeLeft(), timeLeft);

    ASSERT_TRUE(game.Play("tap PopupAnswer/BtnClosed"));
    ExpectSettledOn(kLevel);
    // With the last popup closed the clock runs again, so the three seconds of settling must be
    // missing from it.
    EXPECT_LT(PlayPage().TimeLeft(), timeLeft);
}

TEST_F(MainRoad, APopupThatClosesItselfShrinksOnceFromItsOwnClose) {
    ASSERT_TRUE(game.Play("level 9000 \n tap BtnTime \n wait 1"));
    ASSERT_TRUE(game.Play("tap PopupAddTime/BtnClose2"));
    // The pop of the stack that follows must not start the hide again from full size.
    Tick(3);
    // Page would dereference a missing view, so the host's existence is asserted first.
    ASSERT_TRUE(UIManager::instance().FindView(UIConfig::kPopup));
    // The scale at rest is 1, so a value above 2 means that the closing motion is well under way.
    EXPECT_GT(Page(UIConfig::kPopup).scale.x, 2);
    ExpectSettledOn(kLevel);
}

// The strip must be gone without any delay when the level opens and stay gone under a popup over
// it. On the way back it has a second to return.
TEST_F(MainRoad, TheBannerLeavesTheBottomEdgeToALevel) {
    EXPECT_TRUE(game.Play(
        "expect banner/Strip shown \n level 9000 \n expect banner/Strip hidden within 0 \n"
        "tap BtnTime \n wait 1 \n expect banner/Strip hidden within 0 \n tap PopupAddTime/BtnClose2 \n"
        "tap BtnReturn \n expect banner/Strip shown within 1"));
}

TEST_F(MainRoad, APopupThatCannotBeShownClosesItsHost) {
    ASSERT_TRUE(game.Play("level 9000"));
    PopupData unknownClass = PopupData::For("PopupTips");
    unknownClass.className = "Kestrune.Nobody";
    // One request has a name with nothing to show, the other a known popup with a class that does
    // not exist. Either way the host page has already been asked for and must leave the stack by
    // itself.
    for (const PopupData& request : {PopupData::For("PopupNowhere"), unknownClass}) {
        PushPopup(request);
        ExpectSettledOn(kLevel);
        EXPECT_FALSE(game.log.TakeErrors().empty());
    }
}

TEST_F(MainRoad, TheChoiceOfHelpGoesByWhatTheSaveOwns) {
    ASSERT_TRUE(game.Play("level 9000"));
    PushPopup(PopupData::For("PopupTipsOrAnswer"));
    ASSERT_TRUE(
        game.Play("expect AnswerLocked shown \n expect BtnTips/Sprite2/ImageAd shown \n"
                  "tap PopupTipsOrAnswer/BtnClose \n wait 1"));
    // The save lists level ids, and id 1 is level 9000. With its tip owned, the tip comes at once
    // without an advert, and the answer changes from locked to offered for one.
    DataSaveManager::Levels().levelTips = {1};
    PushPopup(PopupData::For("PopupTipsOrAnswer"));
    EXPECT_TRUE(
        game.Play("expect Answer/BtnAnswer/Sprite2/ImageAd shown \n expect AnswerLocked hidden within 0 \n"
                  "tap PopupTipsOrAnswer/BtnTips \n await EventId_ShowTips within 0.1"));
}

TEST_F(MainRoad, ACellNeverShowsAnotherLevelsPicture) {
    ASSERT_TRUE(game.Play("tap UIHomePage/BtnPlay \n wait 2"));
    // The pictures of the last rows are still on their way when their cells go back to the first.
    Grid()->JumpToItem(kLevelCount - 1);
    // No frame runs between the jumps, so the cells are reused before any picture of the last rows
    // can arrive. A late one must not land in a cell that now stands for another level.
    Grid()->JumpToItem(0);
    Tick(60);
    for (int index = 0; index < 12; ++index) {
        const Node& cell = Grid()->CellAt(index)->GetNode();
        EXPECT_EQ(cell.Get<RawImage>("Sprite2/LevelImage")->texture->file,
                  cell.Get<Text>("Sprite2/TMPLevelName")->GetText());
    }
}

TEST_F(MainRoad, TheListOpensAtTheFirstUnplayedLevel) {
    ASSERT_TRUE(game.Play("expect UIHomePage shown \n wait 1"));
    const auto& levels = Progression().GetLevelList(Progression().CurrentPackData());
    // Rows 0 to 24 are done, which makes row 25 the first unplayed one.
    for (std::size_t index = 0; index < 25; ++index) levels[index]->levelState = LevelState::Complete;
    ASSERT_TRUE(game.Play("tap UIHomePage/BtnPlay \n wait 1"));
    // A row too far out of sight has no cell, so this fails if the list opened at the top.
    ASSERT_TRUE(Grid()->CellAt(25));
    // The row has to stand in the middle of the grid, to within one unit.
    EXPECT_NEAR(Grid()->CellAt(25)->GetNode().WorldPosition().y, Grid()->GetNode().WorldPosition().y, 1);
}

TEST_F(MainRoad, TheGuideStaysOnTheFirstLevelAndGoesWithATap) {
    ASSERT_TRUE(game.Play("expect UIHomePage shown \n wait 1"));
    // With no level completed the list shows its guide, a level item of its own laid over the
    // first cell.
    DataSaveManager::Levels().completeLevelCount = 0;
    ASSERT_TRUE(
        game.Play("tap UIHomePage/BtnPlay \n wait 1 \n expect FingerItem shown within 0 \n"
                  "drag UILevelSelectPage/GridView by 0 60 in 1 \n wait 2"));
    const Vec2 guide = Page(UIConfig::kLevelSelectPage).Child("ItemContent/LevelItem")->WorldPosition();
    // The list was dragged by 60 and had two seconds to come to rest, and the guide must still lie
    // on cell 0 to within one unit.
    EXPECT_NEAR((guide - Grid()->CellAt(0)->GetNode().WorldPosition()).Length(), 0, 1);
    EXPECT_TRUE(
        game.Play("tap ItemContent/LevelItem \n expect LevelTMP says Tale 9000 \n tap BtnReturn \n"
                  "wait 1 \n expect ItemContent hidden within 0"));
}

TEST_F(MainRoad, AnUnplayedLevelKeepsItsHitPointsAndAPlayedOneGetsThemBack) {
    ASSERT_TRUE(game.Play("expect UIHomePage shown \n wait 1"));
    auto& stored = DataSaveManager::Levels().levelHps;
    // The store is keyed by the level's id as text, so "1" is level 9000.
    stored["1"] = 2;
    ASSERT_TRUE(game.Play("level 9000"));
    EXPECT_EQ(CurrentLevel().hp, 2);
    // Marks the level as played but not won. On the next entry the 2 points must become 5, both in
    // the level and in the save.
    CurrentLevel().levelState = LevelState::UnComplete;
    ASSERT_TRUE(game.Play("tap BtnReturn \n wait 1 \n level 9000"));
    EXPECT_THAT((std::vector{CurrentLevel().hp, stored["1"]}), ElementsAre(5, 5));
}

TEST_F(MainRoad, ASecondToastChangesTheWordsButNotTheTime) {
    ASSERT_TRUE(game.Play("expect UIHomePage shown \n wait 1"));
    Publish(EventId_ShowWorldTips, "first");
    ASSERT_TRUE(game.Play("expect UIWorldTips says first \n wait 1.5"));
    Publish(EventId_ShowWorldTips, "second");
    // The toast is already 1.5 seconds old here. Hiding within 0.6 more means that its end is
    // still counted from the first message.
    EXPECT_TRUE(game.Play("expect UIWorldTips says second \n expect UIWorldTips hidden within 0.6"));
}

}  // namespace
}  // namespace Kestrune
