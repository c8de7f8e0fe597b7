// Damage to a save that the game wrote, of every kind that one bad byte or a meddling hand does. Whatever it
// is, the player keeps every level that the last good copy held.
#include <random>

#include "engine/platform/preference_store.h"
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
    std::string StartOn(const std::map<std::string, std::string>& files) {
        disk.files = files;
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

    std::map<std::string, std::string> save;
};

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
            auto files = save;
            for (const std::string& path : {kMain, kCopy}) {
                if (!hasChecksums) {
                    EditFile(files[path],
                             [](Json& file) { file.erase(Engine::PreferenceStore::kChecksumKey); });
                }
                if (path == each.file) each.edit(files[path]);
            }
            Restart();
            EXPECT_EQ(StartOn(files), each.levels);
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
        auto files = save;
        std::string& file = files[kMain];
        const std::size_t bit = random() % (file.size() * 8);
        file[bit / 8] = static_cast<char>(file[bit / 8] ^ (1 << (bit % 8)));
        SCOPED_TRACE(fmt::format("bit {} of byte {}: {}", bit % 8, bit / 8,
                                 file.substr(bit / 8 < 20 ? 0 : bit / 8 - 20, 40)));

        Restart();
        const std::string levels = StartOn(files);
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

}  // namespace
}  // namespace Kestrune
