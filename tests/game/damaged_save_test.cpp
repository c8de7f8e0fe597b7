// Damage to a save that the game wrote, of every kind that one bad byte or a meddling hand does. Whatever it
// is, the player keeps every level that the last good copy held.
#include <random>

#include "engine/platform/preference_store.h"
#include "framework/core/playerprefs_data_service.h"
#include "game/small_game.h"

namespace Kestrune {
namespace {

const std::string kMain = "data/preferences.json";
const std::string kCopy = kMain + ".bak";
const std::string kCopyLevels = "ABCDEFG";
const std::string kAllLevels = kCopyLevels + "H";

/// The letters of the complete levels in a stored file, or "?" if it cannot be read.
std::string Completed(const std::string& file) {
    try {
        const Json record = Json::parse(Json::parse(file).at("LevelSaveData0").get<std::string>());
        std::string letters;
        for (const auto& [cfgIndex, state] : record.at("completeIds").at("10001").items()) {
            if (state == 3) letters += static_cast<char>('A' + std::stoi(cfgIndex));
        }
        std::ranges::sort(letters);
        return letters;
    } catch (const std::exception&) {
        return "?";
    }
}

bool Holds(const std::string& letters, const std::string& wanted) {
    return std::ranges::all_of(wanted,
                               [&](char letter) { return letters.find(letter) != std::string::npos; });
}

/// Changes the record text under `key`, as JSON or as bytes.
void EditRecord(Json& file, const std::string& key, const std::function<void(Json&)>& edit) {
    Json record = Json::parse(file.at(key).get<std::string>());
    edit(record);
    file[key] = record.dump(4);
}

struct DamagedSaveTest : SmallGameTest {
    DamagedSaveTest() {
        settings.configUrl.clear();
        for (const char* variant : {"", "2", "3", "4"}) PutLevels(variant, "ABCDEFGH");
    }

    /// Seven levels complete in the copy; in the file, an eighth and the vibration switched off.
    void SetUp() override {
        Launch();
        for (const char letter : kCopyLevels) Complete(letter);
        Enter('H');
        DataSaveManager::Player().openVibrateState = 0;
        Deliver(EventId_LevelComplete, Level('H'));
        Restart();
        save = disk.files;
        ASSERT_EQ(Completed(save[kMain]), kAllLevels);
        ASSERT_EQ(Completed(save[kCopy]), kCopyLevels);
        ASSERT_EQ(save[kCopy].find(R"(\"openVibrateState\": 0)"), std::string::npos);
    }

    /// The game started on these files; the letters of its complete levels.
    std::string StartOn(const std::map<std::string, std::string>& onDisk) {
        disk.files = onDisk;
        preferences.Reload();
        Launch();
        return CompleteLevels();
    }
    static std::string CompleteLevels() {
        std::string letters;
        for (char letter : kAllLevels) {
            if (Level(letter)->levelState == LevelData::LevelState::Complete) letters += letter;
        }
        return letters;
    }

    /// Two more runs, each of which saves: what the player then has, and what the copy then holds.
    std::pair<std::string, std::string> TwoRunsLater() {
        for (int run = 0; run < 2; ++run) {
            Deliver(EventId_SaveAllData);
            Relaunch();
        }
        return {CompleteLevels(), Completed(disk.files[kCopy])};
    }

    /// The letters of the complete levels, as the start-up reads them from these files.
    std::string ReadOn(const std::map<std::string, std::string>& onDisk) {
        disk.files = onDisk;
        preferences.Reload();
        return ReadLevels();
    }
    static std::string ReadLevels() {
        std::string letters;
        const auto record = PlayerprefsDataService::GetData<Kestrune::LevelSaveData>("LevelSaveData0");
        for (const auto& [cfgIndex, state] : record->completeIds["10001"]) {
            // A flipped bit may have made an index of something else.
            const char letter = cfgIndex.size() == 1 ? static_cast<char>('A' + cfgIndex[0] - '0') : '?';
            if (state == 3 && kAllLevels.find(letter) != std::string::npos) letters += letter;
        }
        std::ranges::sort(letters);
        return letters;
    }
    /// As `TwoRunsLater`, without the game: each run reads and writes back every record, and saves.
    std::pair<std::string, std::string> TwoSavesLater() {
        std::string levels;
        for (int run = 0; run < 2; ++run) {
            auto player = PlayerprefsDataService::GetData<Kestrune::PlayerSaveData>("PlayerSaveData0");
            auto level = PlayerprefsDataService::GetData<Kestrune::LevelSaveData>("LevelSaveData0");
            auto daily = PlayerprefsDataService::GetData<Kestrune::DailySiginSaveData>("DailySiginSaveData0");
            ++player->levelAdCount;
            for (BaseData* record : std::initializer_list<BaseData*>{player.get(), level.get(), daily.get()})
                record->SaveData();
            preferences.Flush();
            preferences.Reload();
            levels = ReadLevels();
        }
        return {levels, Completed(disk.files[kCopy])};
    }

    std::map<std::string, std::string> save;
};

/// Where each member of a file that the store wrote lies: its key and its value, without their quotes.
struct Layout {
    explicit Layout(const std::string& text) {
        std::size_t at = 0;
        const Json file = Json::parse(text);
        for (const auto& [key, value] : file.items()) {
            const std::string keyText = Json(key).dump();
            const std::size_t keyAt = text.find(keyText + ": ", at);
            const std::string valueText = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            const std::size_t valueAt = keyAt + keyText.size() + 2;
            const bool isString = value.is_string();
            members.push_back({key,
                               {keyAt + 1, keyAt + keyText.size() - 1},
                               {valueAt + isString, valueAt + valueText.size() - isString}});
            at = valueAt + valueText.size();
        }
        // The level record's checksum.
        const std::string checksumKey = R"(\"LevelSaveData0\":\")";
        const std::size_t checksumAt = text.find(checksumKey) + checksumKey.size();
        levelChecksum = {checksumAt, checksumAt + 16};
    }

    using Span = std::pair<std::size_t, std::size_t>;
    static bool In(std::size_t byte, Span span) { return byte >= span.first && byte < span.second; }
    bool IsBetweenValues(std::size_t byte) const {
        return std::ranges::none_of(
            members, [&](const Member& each) { return In(byte, each.key) || In(byte, each.value); });
    }
    /// Damage there costs the file its level record, or the checksum that vouches for it.
    bool IsOfTheLevels(std::size_t byte) const {
        const Member& level = *std::ranges::find(members, "LevelSaveData0", &Member::name);
        return In(byte, levelChecksum) || In(byte, level.key) || In(byte, level.value);
    }

    struct Member {
        std::string name;
        Span key;
        Span value;
    };
    std::vector<Member> members;
    Span levelChecksum;
};

void Flip(std::string& text, std::size_t bit) {
    text[bit / 8] = static_cast<char>(text[bit / 8] ^ (1 << (bit % 8)));
}

/// A change to the file's JSON.
void EditFile(std::string& text, const std::function<void(Json&)>& edit) {
    Json file = Json::parse(text);
    edit(file);
    text = file.dump(2);
}

void EditLevels(std::string& text, const std::function<void(Json&)>& edit) {
    EditFile(text, [&](Json& file) { EditRecord(file, "LevelSaveData0", edit); });
}

TEST_F(DamagedSaveTest, EachKindOfDamageCostsNoLevelThatTheCopyHeld) {
    using Damage = void (*)(std::string&);
    const struct {
        const char* damage;
        std::string file;
        Damage edit;
        /// What the player has afterwards.
        std::string levels;
        int vibrate;
        /// A file without checksums cannot show it.
        bool isSeenWithoutChecksums = true;
    } cases[] = {
        {"a record's first brace made a bracket", kMain,
         [](std::string& text) {
             EditFile(text, [](Json& file) {
                 file["LevelSaveData0"] = "[" + file.at("LevelSaveData0").get<std::string>().substr(1);
             });
         },
         kCopyLevels, 0},
        {"a record's map made a text", kMain,
         [](std::string& text) { EditLevels(text, [](Json& record) { record["completeIds"] = "x"; }); },
         kCopyLevels, 0},
        {"a level's state made a text", kMain,
         [](std::string& text) {
             EditLevels(text, [](Json& record) { record["completeIds"]["10001"]["7"] = "3"; });
         },
         kCopyLevels, 0},
        {"a state digit 3 made 1", kMain,
         [](std::string& text) {
             EditLevels(text, [](Json& record) { record["completeIds"]["10001"]["0"] = 1; });
         },
         kCopyLevels, 0, false},
        {"a record's key changed", kMain,
         [](std::string& text) {
             EditFile(text, [](Json& file) {
                 file["LevelSaveDatb0"] = file.at("LevelSaveData0");
                 file.erase("LevelSaveData0");
             });
         },
         kCopyLevels, 0, false},
        {"a number too large for an int under another key", kMain,
         [](std::string& text) { EditFile(text, [](Json& file) { file["Music"] = 4294967298; }); },
         kAllLevels, 0},
        {"an object under another key", kMain,
         [](std::string& text) { EditFile(text, [](Json& file) { file["Sound"] = Json::object(); }); },
         kAllLevels, 0},
        {"the file cut short", kMain, [](std::string& text) { text.resize(text.size() / 2); }, kCopyLevels,
         1},
        {"the copy's record made a text", kCopy,
         [](std::string& text) { EditLevels(text, [](Json& record) { record["completeIds"] = "x"; }); },
         kAllLevels, 0},
        {"the copy cut short", kCopy, [](std::string& text) { text.resize(text.size() / 2); }, kAllLevels, 0},
    };
    for (const bool hasChecksums : {true, false}) {
        for (const auto& each : cases) {
            if (!hasChecksums && !each.isSeenWithoutChecksums) continue;
            SCOPED_TRACE(
                fmt::format("{}{}", each.damage, hasChecksums ? "" : ", in files of an earlier version"));
            auto damaged = save;
            for (const std::string& path : {kMain, kCopy}) {
                if (!hasChecksums) {
                    EditFile(damaged[path],
                             [](Json& file) { file.erase(Engine::PreferenceStore::kChecksumKey); });
                }
                if (path == each.file) each.edit(damaged[path]);
            }
            Restart();
            EXPECT_EQ(StartOn(damaged), each.levels);
            EXPECT_EQ(DataSaveManager::Player().openVibrateState, each.vibrate);
            EXPECT_EQ(TwoRunsLater(), std::pair(each.levels, each.levels));
        }
    }
}

TEST_F(DamagedSaveTest, NoSingleFlippedBitCostsALevelThatTheCopyHeld) {
    std::minstd_rand random(104);
    int lost = 0;
    int keptAll = 0;
    for (int flip = 0; flip < 300; ++flip) {
        auto flipped = save;
        std::string& file = flipped[kMain];
        const std::size_t bit = random() % (file.size() * 8);
        Flip(file, bit);
        SCOPED_TRACE(fmt::format("bit {} of byte {}: {}", bit % 8, bit / 8,
                                 file.substr(bit / 8 < 20 ? 0 : bit / 8 - 20, 40)));

        Restart();
        const std::string levels = StartOn(flipped);
        const auto [levelsLater, copyLater] = TwoRunsLater();
        const bool isLost =
            !Holds(levels, kCopyLevels) || !Holds(levelsLater, kCopyLevels) || !Holds(copyLater, kCopyLevels);
        EXPECT_FALSE(isLost) << levels << " " << levelsLater << " " << copyLater;
        lost += isLost;
        keptAll += levels == kAllLevels;
    }
    fmt::print("{} of 300 flips lost a level that the copy held; {} kept every level\n", lost, keptAll);
    // Most flips miss the level record, and those keep the newest file's level too.
    EXPECT_GT(keptAll, 150);
}

TEST_F(DamagedSaveTest, NoFlipBetweenTheValuesCostsALevelThatTheFileCouldVouchFor) {
    const Layout layout(save[kMain]);
    int bits = 0;
    for (std::size_t byte = 0; byte < save[kMain].size(); ++byte) {
        if (!layout.IsBetweenValues(byte)) continue;
        for (std::size_t bit = byte * 8; bit < byte * 8 + 8; ++bit, ++bits) {
            auto flipped = save;
            Flip(flipped[kMain], bit);
            SCOPED_TRACE(
                fmt::format("bit {} of byte {}: {:?}", bit % 8, byte, flipped[kMain].substr(byte, 20)));
            EXPECT_EQ(ReadOn(flipped), kAllLevels);
            EXPECT_EQ(TwoSavesLater(), std::pair(kAllLevels, kAllLevels));
        }
    }
    // The braces, the newline after the first, and each of the four members' indent, quotes, colon, space,
    // and comma or newline.
    EXPECT_EQ(bits, 8 * (3 + 4 * 10 - 1));
}

TEST_F(DamagedSaveTest, NoFlipInTheOtherValuesCostsALevelThatTheFileCouldVouchFor) {
    const Layout layout(save[kMain]);
    std::vector<std::size_t> bytes;
    for (std::size_t byte = 0; byte < save[kMain].size(); ++byte) {
        if (!layout.IsBetweenValues(byte) && !layout.IsOfTheLevels(byte)) bytes.push_back(byte);
    }
    std::minstd_rand random(33);
    for (int flip = 0; flip < 400; ++flip) {
        auto flipped = save;
        const std::size_t byte = bytes[random() % bytes.size()];
        Flip(flipped[kMain], byte * 8 + random() % 8);
        SCOPED_TRACE(
            fmt::format("byte {}: {:?}", byte, flipped[kMain].substr(byte < 20 ? 0 : byte - 20, 40)));
        EXPECT_EQ(ReadOn(flipped), kAllLevels);
        EXPECT_EQ(TwoSavesLater(), std::pair(kAllLevels, kAllLevels));
        // A value that only this file had, and that the flip changed, is kept as it reads, and said to be.
        for (const std::string& error : log.TakeErrors()) {
            EXPECT_THAT(error,
                        testing::HasSubstr("Neither the save data/preferences.json nor its last good copy "
                                           "data/preferences.json.bak has a sound"));
        }
    }
}

TEST_F(DamagedSaveTest, AFlipInEachFileLeavesNoLessThanTheBetterOfThemReadAlone) {
    const Layout newer(save[kMain]);
    const Layout older(save[kCopy]);
    const auto& levelValue = std::ranges::find(newer.members, "LevelSaveData0", &Layout::Member::name)->value;
    const auto& copyLevels = std::ranges::find(older.members, "LevelSaveData0", &Layout::Member::name)->value;
    std::minstd_rand random(34);
    int bothUnvouched = 0;
    // Every bit of the newer file's level record, each with a flip in the copy: in its level record every
    // other time, where the two together are hardest to mend.
    for (std::size_t bit = levelValue.first * 8; bit < levelValue.second * 8; ++bit) {
        auto flipped = save;
        Flip(flipped[kMain], bit);
        const std::size_t copyBit =
            bit % 2 == 0 ? copyLevels.first * 8 + random() % ((copyLevels.second - copyLevels.first) * 8)
                         : random() % (save[kCopy].size() * 8);
        Flip(flipped[kCopy], copyBit);
        SCOPED_TRACE(fmt::format("bit {} of the file, {} of the copy", bit, copyBit));
        const auto count = [](const std::string& levels) { return static_cast<int>(levels.size()); };
        // A file read alone keeps its level record as it reads. The newer one's cannot be vouched for, so
        // where the copy's can, the copy's is the one to match.
        const int alone = count(ReadOn({{kMain, flipped[kMain]}}));
        const int copyAlone = count(ReadOn({{kMain, flipped[kCopy]}}));
        log.TakeErrors();
        const bool isCopyVouchedFor = !older.IsOfTheLevels(copyBit / 8);
        const int better = isCopyVouchedFor ? copyAlone : std::max(alone, copyAlone);
        EXPECT_GE(count(ReadOn(flipped)), better);

        const std::vector<std::string> errors = log.TakeErrors();
        if (!isCopyVouchedFor) {
            ++bothUnvouched;
            EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(
                                    "Neither the save data/preferences.json nor its last good copy "
                                    "data/preferences.json.bak has a sound \"LevelSaveData0\"")));
        }
    }
    EXPECT_GT(bothUnvouched, 2000);
}

}  // namespace
}  // namespace Kestrune
