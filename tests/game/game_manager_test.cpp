/*
 * Launches the whole game on small tables and checks what surrounds the levels: the configuration
 * request, saved records, SDK reports, popups, sounds and the daily sign-in. A test delivers
 * events or edits records, then reads the outcome from the recorded SDK calls, the preferences,
 * the popup's data or the level states. In a string such as "A3 B1" the digit is the level's
 * numeric state: 1 is open and 3 is completed. A restart quits first, so what quitting writes
 * reaches the next launch.
 */
#include "framework/core/audio_manager.h"
#include "framework/core/utils.h"
#include "framework/ui/popup_data.h"
#include "game/daily_controller.h"
#include "game/small_game.h"

namespace Kestrune {
namespace {

struct GameManagerTest : SmallGameTest {
    /// The latest request that the popup host was given.
    static std::shared_ptr<PopupData> Popup() {
        return UIManager::instance()
            .uiController.GetUIData(UIConfig::kPopup)
            ->Data.Or<std::shared_ptr<PopupData>>();
    }
    void OpenLevelPage() {
        // The failure popup is dropped once the player has left this page, so the failure tests
        // open it first.
        UIManager::instance().PushView(UIConfig::kPlayGamePage);
        Wait(1s);
    }
};

TEST_F(GameManagerTest, WithoutAServerNothingIsSentAndTheDefaultsApply) {
    settings.configUrl.clear();
    settings.language = LocalizeUtils::Language::JP;
    Launch();

    // The event comes though no request was made, so whatever waits for the configuration can go
    // on with the defaults.
    ASSERT_TRUE(WaitFor(EventId_ReceiveVexo));
    EXPECT_THAT(http.requests, IsEmpty());
    EXPECT_TRUE(VexoConfig::instance().isReceiveTimeOut);
    EXPECT_EQ(GameManager::curLanguage(), LocalizeUtils::Language::JP);
    EXPECT_EQ(States(), "A1 B1 C1 D1");
    EXPECT_EQ(GameManager::Instance()->GetController(ControllerType::Level), &Levels());
    EXPECT_EQ(sdk->Count("showBanner"), 1);
}

TEST_F(GameManagerTest, OnlyANewPlayerGetsTheConfiguredCoins) {
    Launch();
    Configure(R"({"default_coin": 75})");
    EXPECT_EQ(DataSaveManager::Player().coin, 75);

    Relaunch();
    Configure(R"({"default_coin": 5})");
    EXPECT_EQ(DataSaveManager::Player().coin, 75);
}

TEST_F(GameManagerTest, RecordsAreWrittenOnLosingFocusAndOnQuitting) {
    Launch();
    EXPECT_FALSE(preferences.Has("PlayerSaveData0"));
    GetRuntime().SetFocus(false);
    Tick();
    for (const char* key : {"PlayerSaveData0", "LevelSaveData0", "DailySiginSaveData0"}) {
        EXPECT_TRUE(preferences.Has(key)) << key;
    }

    // Changed after the write on losing focus, so the 0 survives only if quitting writes the
    // record again.
    DataSaveManager::Player().openVibrateState = 0;
    Relaunch();
    EXPECT_EQ(DataSaveManager::Player().openVibrateState, 0);
    EXPECT_EQ(DataSaveManager::Player().isFirstPlay, 1);
}

TEST_F(GameManagerTest, QuittingAtAnyMomentOfTheStartUpKeepsTheSave) {
    Launch();
    Complete('B');
    // Each start is cut off after 0 to 19 frames by the next restart. A quit that wrote records
    // before they were loaded would replace B's 3 with a fresh record's state.
    for (int frames = 0; frames < 20; ++frames) {
        Restart();
        StartGame(settings);
        Tick(frames);
    }
    Relaunch();
    EXPECT_EQ(States(), "A1 B3 C1 D1");
}

TEST_F(GameManagerTest, ADamagedRecordCostsOnlyItself) {
    Launch();
    Complete('A');
    // Quitting writes the records, so the damage has to come afterwards or it would be
    // overwritten.
    Restart();
    preferences.SetString("PlayerSaveData0", "{\"coin\": ");

    Launch();
    log.TakeErrors();
    EXPECT_EQ(DataSaveManager::Player().coin, 30);
    EXPECT_EQ(States(), "A3 B1 C1 D1");
}

TEST_F(GameManagerTest, ACompletedLevelIsReportedAndCelebrated) {
    Launch();
    Complete('C');

    // C is third in the order and has the row id 13, hence "003" and 13.
    EXPECT_EQ(
        sdk->calls.back(),
        (SdkCall{"com.velmora.common.CommonSdk", "UMEvent", {"level_win", R"({"level":"003","id":13})"}}));
    EXPECT_EQ(Popup()->viewPath, "Assets/Adr/Prefab/UI/PopupLevelComplete.prefab");
    EXPECT_FALSE(Popup()->needBg);
}

TEST_F(GameManagerTest, ACompletionWithoutALevelIsIgnored) {
    Launch();
    log.ExpectError("without a level");
    Deliver(EventId_LevelComplete, 11);

    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Levels().CurrentPlayLevelCount(), 0);
    EXPECT_EQ(sdk->Count("UMEvent"), 0);
}

TEST_F(GameManagerTest, TheFailurePopupComesHalfASecondLate) {
    Launch();
    OpenLevelPage();
    // Without a payload the failure applies to the current level, A, whose state changes before
    // the popup is due.
    Deliver(EventId_LevelFail);
    EXPECT_EQ(States(), "A2 B1 C1 D1");

    Wait(0.4s);
    EXPECT_EQ(Popup(), nullptr);
    Wait(0.2s);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->className, "Kestrune.PopupLevelFail");
}

TEST_F(GameManagerTest, TheFailurePopupDoesNotFollowAPlayerWhoHasLeft) {
    Launch();
    OpenLevelPage();
    Deliver(EventId_LevelFail);
    Wait(0.4s);
    UIManager::instance().PopView();
    Wait(1s);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(GameManagerTest, TheCoinsPopupIsToldWhoAsked) {
    Launch();
    // A plain 2 is read as PlayGame, and an empty payload yields no source rather than a default
    // one.
    const std::pair<Payload, std::optional<AddCoinsSource>> cases[] = {
        {AddCoinsSource::ShopClose, AddCoinsSource::ShopClose},
        {2, AddCoinsSource::PlayGame},
        {{}, std::nullopt}};
    for (const auto& [payload, source] : cases) {
        Deliver(EventId_CoinNotEnough, payload);
        Wait(1s);
        EXPECT_EQ(Popup()->title, "GET MORE COINS");
        EXPECT_EQ(Popup()->data.As<AddCoinsSource>(), source);
    }
}

TEST_F(GameManagerTest, EffectsAndVoicesEachFollowTheirOwnSwitch) {
    for (const std::string name : {"rain", "knock", "voice"}) files.PutSound("audio/" + name + ".ogg", 5s);
    Launch();
    const auto voice = GetRuntime().GetAssets().Load<Engine::AudioClip>("Audio/voice");
    Deliver(EventId_PlayAudioLoop, "rain");

    AudioManager::instance().SetSound(false);
    Deliver(EventId_PlayAudio, "knock");
    // With the effects switch off, the knock does not start and StopAudio leaves the looping rain
    // sounding; the voice has its own switch and plays.
    Deliver(EventId_StopAudio);
    Deliver(EventId_PlayAudioOnPrefab, voice);
    EXPECT_THAT(speakers.Sounding(), ElementsAre("audio/rain.ogg", "audio/voice.ogg"));

    AudioManager::instance().SetSound(true);
    DataSaveManager::Player().openSoundManState = 0;
    Deliver(EventId_StopAudio);
    Deliver(EventId_PlayAudioOnPrefab, voice);
    Deliver(EventId_PlayAudio, "knock");
    EXPECT_THAT(speakers.Sounding(), ElementsAre("audio/knock.ogg"));
}

TEST(DailyControllerTest, TheSignInRollsOverWhenTheDateDiffers) {
    // The first launch falls on 2025-03-01, so the first case stays on the same day. On a new date
    // day 7 is kept and day 8 wraps to 1. The last case goes back in time and still clears the
    // sign-in, because a different date is enough and it need not be later.
    const struct {
        const char* nextStart;
        int day;
        int dayAfter;
        bool isSigned;
    } cases[] = {{"2025-03-01 23:59", 8, 8, true},
                 {"2025-03-02 00:01", 5, 5, false},
                 {"2025-03-02 00:01", 7, 7, false},
                 {"2025-03-02 00:01", 8, 1, false},
                 {"2025-02-27 12:00", 5, 5, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("day {} on {}", each.day, each.nextStart));
        SmallGame game;
        game.Launch();
        DataSaveManager::DailySigin().day = each.day;
        DataSaveManager::DailySigin().siginState = 1;
        game.system.SetDate(each.nextStart);
        game.Relaunch();

        const auto daily = GameManager::Instance()->GetController(ControllerType::DailySigin);
        EXPECT_EQ(daily.As<DailyController>()->isSigined(), each.isSigned);
        EXPECT_EQ(DataSaveManager::DailySigin().day, each.dayAfter);
        EXPECT_EQ(DataSaveManager::DailySigin().siginTime, Utils::GetSystemDay());
    }
}

}  // namespace
}  // namespace Kestrune
