/*
 * Follows records between their objects, the text in the preference store and the files on disk.
 * Some tests save a record and inspect its text, while others plant a text and read it back as a
 * record. They cover the stored format, restarts, damaged texts and members, the fallback to the
 * last good copy, and the timed writer. A stored record's key is its type name followed by its ID,
 * as in PlayerSaveData0.
 */
#include "framework/core/playerprefs_data_service.h"
#include "framework/core/save_records.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

namespace Service = PlayerprefsDataService;

struct SaveTest : FrameworkTest {
    /// Without its layout.
    std::string Stored(std::string_view key) {
        // This works on a copy and also strips spaces inside values, so it suits only records
        // whose values contain none.
        std::string text = preferences.GetString(key);
        std::erase_if(text, [](char each) { return each == ' ' || each == '\n'; });
        return text;
    }

    template <class Record>
    std::unique_ptr<Record> Read(std::string_view text) {
        preferences.SetString("record", text);
        return Service::GetData<Record>("record");
    }
};

TEST_F(SaveTest, NewRecordsHaveTheStoredFormat) {
    // The whole text is compared, so the order of members counts too. An unset siginTime is
    // written as null, unlike the empty lastUnlockTime. Tests of damaged records rely on the same
    // defaults, such as coin 30 and day 1.
    PlayerSaveData().SaveData();
    LevelSaveData().SaveData();
    DailySiginSaveData().SaveData();
    EXPECT_EQ(Stored("PlayerSaveData0"),
              R"({"ID":0,"IsModify":false,"noAd":false,"coin":30,"openMusicState":1,"openVibrateState":1,)"
              R"("openBGMState":1,"openSoundManState":1,"hp":5,"isFirstPlay":0,"isChoseLevel":false,)"
              R"("levelIndex":1,"levelAdCount":0,"isShowRate":false,"lastUnlockTime":""})");
    EXPECT_EQ(Stored("LevelSaveData0"),
              R"({"ID":0,"IsModify":false,"completeIds":{},"levelHps":{},"tempUnlockIds":[],"levelTips":[],)"
              R"("lelveAnswers":[],"boxCount":0,"completeLevelCount":0,"medalCount":0})");
    EXPECT_EQ(Stored("DailySiginSaveData0"),
              R"({"ID":0,"IsModify":false,"day":1,"siginTime":null,"siginState":0})");
}

TEST_F(SaveTest, ProgressSurvivesARestart) {
    LevelSaveData levels;
    // The zeros and the empty inner map must come back as entries and not be dropped as if they
    // were unset.
    levels.completeIds = {{"10001", {{"0", 3}, {"1", 0}}}, {"10002", {}}};
    levels.levelHps = {{"3116", 0}};
    levels.tempUnlockIds = {"4"};
    levels.SaveData();
    DailySiginSaveData daily;
    daily.day = 8;
    daily.siginTime = "2025-03-01";
    daily.SaveData();
    // The restart comes before the reads, so that the values have to come from storage.
    Restart();

    const auto loaded = Service::GetData(levels, "0");
    EXPECT_EQ(loaded->completeIds, levels.completeIds);
    EXPECT_EQ(loaded->levelHps, levels.levelHps);
    EXPECT_EQ(loaded->tempUnlockIds, levels.tempUnlockIds);
    EXPECT_EQ(Service::GetData(daily, "0")->day, 8);
    EXPECT_EQ(Service::GetData(daily, "0")->siginTime, "2025-03-01");
}

TEST_F(SaveTest, ADamagedTextIsKeptBesideTheSaveAndTheRecordStartsAnew) {
    std::string aside = "data/preferences.json.damaged";
    // The texts are cut short, empty, a bare null, the wrong kind of JSON, and nested too deeply
    // to be parsed by plain recursion.
    for (const std::string& text :
         {std::string(R"({"coin": 5)"), std::string(), std::string("null"), std::string("[1]"),
          std::string(100000, '[') + std::string(100000, ']')}) {
        EXPECT_EQ(Read<PlayerSaveData>(text)->coin, 30);
        EXPECT_EQ(log.TakeErrors().size(), 1U);
        // Beside the save, in its form, and not in it.
        Engine::MemoryDisk kept;
        // The file set aside is given the save's usual name on a second disk, so an ordinary store
        // can open it and prove that it has the save's form.
        kept.files["data/preferences.json"] = disk.files.at(aside);
        EXPECT_EQ(Engine::PreferenceStore(kept, "data").GetString("record"), text);
        EXPECT_EQ(log.TakeErrors().size(), 1U) << "it is kept with no checksum to vouch for it";
        preferences.Flush();
        EXPECT_EQ(disk.files.at("data/preferences.json").find(".damaged"), std::string::npos);
        // The names run .damaged, .damaged2, .damaged3 and so on. A last letter 'd' leads to 2,
        // and otherwise the last digit grows by one, which works up to a single digit.
        aside =
            fmt::format("data/preferences.json.damaged{}", aside.back() == 'd' ? 2 : aside.back() - '0' + 1);
    }
}

TEST_F(SaveTest, ABadMemberKeepsItsDefaultAndSparesTheRest) {
    // Days 1 to 8 are accepted, so 0 and 9 lie just outside. 4294967298 is 2^32 + 2 and would turn
    // into the valid day 2 if it were cut to 32 bits.
    for (const char* day : {"null", "\"3\"", "0", "9", "2.5", "true", "[2]", "4294967298"}) {
        const auto daily = Read<DailySiginSaveData>(fmt::format(R"({{"day": {}, "siginState": 1}})", day));
        EXPECT_EQ(daily->day, 1) << day;
        EXPECT_EQ(daily->siginState, 1) << day;
    }

    // Only the bad parts go: state 9, the null map "2" and the tip "x". The ID 7 in the text must
    // not move the record to another key.
    const auto levels = Read<LevelSaveData>(
        R"({"ID": 7, "completeIds": {"1": {"0": 3, "1": 9}, "2": null}, "levelHps": null, "levelTips": [1, "x", 2]})");
    EXPECT_EQ(levels->completeIds, (decltype(levels->completeIds){{"1", {{"0", 3}}}}));
    EXPECT_THAT(levels->levelTips, ElementsAre(1, 2));
    EXPECT_EQ(Service::GetTablekey(*levels), "LevelSaveData0");
}

TEST_F(SaveTest, ARecordThatCannotBeReadWholeIsTakenFromTheLastGoodCopyIfThatIsSound) {
    const struct {
        const char* copy;
        int coin;
        int hp;
    } cases[] = {{R"({"coin": 5, "hp": 2})", 5, 2}, {R"({"coin": "x", "hp": 2})", 30, 3}};
    // The second flush turns the first text into the copy, and the reload makes the store read
    // both files. With a sound copy the whole record comes from it, 5 and 2, and hp 3 is not mixed
    // in. If the copy's coin is bad as well, the newer text is used with the default coin, giving
    // 30 and 3.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.copy);
        preferences.SetString("PlayerSaveData0", each.copy);
        preferences.Flush();
        preferences.SetString("PlayerSaveData0", R"({"coin": [], "hp": 3})");
        preferences.Flush();
        preferences.Reload();

        const auto player = Service::GetData<PlayerSaveData>("PlayerSaveData0");
        EXPECT_EQ(player->coin, each.coin);
        EXPECT_EQ(player->hp, each.hp);
        EXPECT_TRUE(log.Has("PlayerSaveData0"));
        // Nor does the text that was refused become the copy, until the record is written again.
        preferences.SetInt("Music", 1);
        preferences.Flush();
        preferences.SetInt("Music", 0);
        preferences.Flush();
        // The record is a string inside the file's JSON, so its quotes are searched for in escaped
        // form. Only the earlier text had hp 2.
        EXPECT_NE(disk.files.at("data/preferences.json.bak").find(R"(\"hp\": 2)"), std::string::npos);
    }
}

TEST_F(SaveTest, ARecordWithoutAPrimaryKeyIsNotStored) {
    BaseData().SaveData();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("BaseData-No PrimaryKey in Class"));
    EXPECT_FALSE(preferences.Has("BaseData") || preferences.Has("BaseData0"));
}

TEST_F(SaveTest, TheAutomaticWriterWritesWhatWaitsOnceASecond) {
    PlayerSaveData player;
    player.AutoSave();
    // This temporary record is destroyed before the first update, so the writer must cope with a
    // waiting record that no longer exists.
    LevelSaveData().AutoSave();
    // Exactly one second is not enough; the writer acts only once the interval has been exceeded.
    Service::Update(1s);
    EXPECT_FALSE(preferences.Has("PlayerSaveData0"));
    Service::Update(0.1s);
    EXPECT_TRUE(preferences.Has("PlayerSaveData0"));
    EXPECT_FALSE(player.IsModify());

    Service::RemoveData(player);
    // Another full interval passes to show that a removed record is not written back.
    Service::Update(1s);
    EXPECT_FALSE(preferences.Has("PlayerSaveData0"));
}

}  // namespace
}  // namespace Kestrune
