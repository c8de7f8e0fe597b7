/*
 * Tests how saved preferences and data files survive failing writes, killed processes, damaged
 * bytes and paths that hold no plain file. Typically a store loads and saves, then a second store
 * opens the same files to show what the next start would read. A save writes a .tmp file, renames
 * the present file to .bak and then .tmp into its place. Values that are damaged in the file are
 * looked for in .bak, so much depends on which state each file holds after each save.
 */
#include "engine/platform/preference_store.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "support/captured_log.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

const std::string kFile = "data/preferences.json";

/// Fails one operation, and every later one too, as a kill or a full disk would.
class FailingDisk final : public MemoryDisk {
public:
    // How much of the failing operation still reaches the disk: nothing, the first half of the
    // bytes, or all of it although it throws. A rename has no half, so Midway acts like Before
    // there.
    enum class Moment { Before, Midway, After };

    int operations = 0;
    // Index of the first operation to fail, counted from 0. With 2, operations 0 and 1 succeed and
    // each later one throws; empty means no failures.
    std::optional<int> failFrom;
    Moment moment = Moment::Before;

    void Write(const std::string& path, std::string_view bytes) override {
        // Must come before Do, which raises the counter. Do then throws without running the full
        // write, so the half stays.
        if (failFrom == operations && moment == Moment::Midway)
            MemoryDisk::Write(path, bytes.substr(0, bytes.size() / 2));
        Do([&] { MemoryDisk::Write(path, bytes); });
    }
    void Rename(const std::string& from, const std::string& to) override {
        Do([&] { MemoryDisk::Rename(from, to); });
    }

private:
    // Counts failed operations too, so a test can tell from the counter whether the failure was
    // reached. Only the first failing one can still take effect, and only for After.
    void Do(auto operation) {
        const int index = operations++;
        const bool fails = failFrom && index >= *failFrom;
        if (!fails || (index == *failFrom && moment == Moment::After)) operation();
        if (fails) throw std::system_error(ENOSPC, std::generic_category());
    }
};

void Save(PreferenceStore& store, int level) {
    store.SetInt("level", level);
    store.Flush();
}

// Loads from a copy, so nothing the new store does at its start touches the disk under test.
// Copying a FailingDisk into a MemoryDisk also drops its failures. A level found nowhere reads as
// 0.
int LevelAtNextStart(const MemoryDisk& disk) {
    MemoryDisk copy = disk;
    return PreferenceStore(copy, "data").GetInt("level");
}

TEST(PreferenceStore, KeepsEachTypeOnARealDisk) {
    const Testing::TemporaryFolder folder;
    const std::string notMadeYet = folder.Path() + "/a/b";
    PreferenceStore store(SystemDisk(), notMadeYet);
    store.SetInt("int", INT_MIN);
    store.SetFloat("whole", 3);
    store.SetFloat("fraction", 0.1F);
    // JSON has no number for infinity. It is not read back here, but the values beside it must
    // survive.
    store.SetFloat("endless", INFINITY);
    store.SetString("text", "{\"鬼\": 1}\n");
    store.SetInt("deleted", 1);
    store.Flush();
    store.Delete("deleted");
    store.Flush();

    EXPECT_THROW(store.SetString(PreferenceStore::kChecksumKey, "{}"), Error);

    const PreferenceStore next(SystemDisk(), notMadeYet);
    EXPECT_EQ(next.GetInt("int"), INT_MIN);
    EXPECT_EQ(next.GetFloat("whole"), 3);
    EXPECT_EQ(next.GetFloat("fraction"), 0.1F);
    EXPECT_EQ(next.GetString("text"), "{\"鬼\": 1}\n");
    // The float 3 must not come back as an int, so GetInt gives the default 7.
    EXPECT_EQ(next.GetInt("whole", 7), 7);
    EXPECT_FALSE(next.Has("deleted"));
}

/// Saves one level after another in a process of its own, which is killed. Returns the last that it saw
/// saved.
int SaveUntilKilled(const std::string& folder, useconds_t lifeAfterFirstSave) {
    int ends[2];
    if (pipe(ends) != 0) throw std::system_error(errno, std::generic_category());
    const pid_t child = fork();
    if (child < 0) throw std::system_error(errno, std::generic_category());
    if (child == 0) {
        PreferenceStore store(SystemDisk(), folder);
        for (int level = store.GetInt("level") + 1;; ++level) {
            Save(store, level);
            // Sent only after Save has returned, so each level in the pipe is one that was
            // completely saved.
            if (write(ends[1], &level, sizeof level) < 0) _exit(1);
        }
    }
    // If the parent kept its writing end open, the last loop below would never see the end of the
    // pipe and would hang.
    close(ends[1]);
    int saved = -1;
    if (read(ends[0], &saved, sizeof saved) > 0) usleep(lifeAfterFirstSave);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // What the child wrote stays in the pipe after its death. Each read brings a later level, and
    // the one that meets the end leaves saved alone.
    while (read(ends[0], &saved, sizeof saved) > 0) {
    }
    close(ends[0]);
    return saved;
}

TEST(PreferenceStore, LosesNothingSavedWhenKilledWhileSaving) {
    const Testing::TemporaryFolder folder;
    std::minstd_rand random;
    for (int round = 1; round <= 200; ++round) {
        const int saved = SaveUntilKilled(folder.Path(), static_cast<useconds_t>(random() % 3000));
        // Each round goes on from the level on disk and saves at least one more, so round 3 ends
        // at 3 or higher.
        ASSERT_GE(saved, round);
        // One more than reported is right too, as the kill may fall between the end of a save and
        // the write to the pipe.
        ASSERT_THAT(PreferenceStore(SystemDisk(), folder.Path()).GetInt("level"),
                    testing::AnyOf(saved, saved + 1));
    }
}

TEST(PreferenceStore, WritesOnlyWhatChanged) {
    FailingDisk disk;
    PreferenceStore store(disk, "data");
    Save(store, 1);
    const int operations = disk.operations;
    store.Delete("absent");
    Save(store, 1);
    EXPECT_EQ(disk.operations, operations);
}

TEST(PreferenceStore, ReadsBackOldOrNewWhereverAWriteFailsAndThenRecovers) {
    using enum FailingDisk::Moment;
    const std::string one = R"({"level": 1})";
    const std::string two = R"({"level": 2})";
    const std::vector<std::pair<int, std::map<std::string, std::string>>> starts{
        {0, {}},
        {2, {{kFile, two}}},
        {2, {{kFile, two}, {kFile + ".bak", one}}},
        {2, {{kFile + ".bak", two}, {kFile + ".tmp", "{"}}},
        {2, {{kFile, "{\"lev"}, {kFile + ".bak", two}}},
    };
    for (const auto& [old, files] : starts) {
        for (const auto moment : {Before, Midway, After}) {
            bool failed = true;
            // Moves the failure one operation later each time, until a run no longer reaches it.
            // If a run takes three operations, 0, 1 and 2 fail in turn, and the run with 3 must
            // succeed without an error.
            for (int operation = 0; failed; ++operation) {
                SCOPED_TRACE(testing::PrintToString(std::tuple(files, static_cast<int>(moment), operation)));
                Testing::CapturedLog log;
                FailingDisk disk;
                disk.files = files;
                disk.failFrom = operation;
                disk.moment = moment;

                PreferenceStore store(disk, "data");
                Save(store, 3);
                failed = disk.operations > operation;
                store.Flush();
                EXPECT_THAT(LevelAtNextStart(disk), testing::AnyOf(failed ? old : 3, 3));
                EXPECT_EQ(log.TakeErrors().size(), failed ? 1U : 0U);

                // Nothing is set after the disk recovers, so the store must remember by itself
                // that its state is unsaved.
                disk.failFrom.reset();
                store.Flush();
                EXPECT_EQ(LevelAtNextStart(disk), 3);
                disk.files[kFile] = "";
                EXPECT_THAT(LevelAtNextStart(disk), testing::AnyOf(old, 3)) << "the copy is not a good one";
            }
        }
    }
}

/// A file with "level" 2 and "coins" 20, and a copy with 1 and 10.
MemoryDisk TwoSaves() {
    // The second save turns the file of the first into the copy, which is how the older pair gets
    // there.
    MemoryDisk disk;
    PreferenceStore store(disk, "data");
    store.SetInt("coins", 10);
    Save(store, 1);
    store.SetInt("coins", 20);
    Save(store, 2);
    return disk;
}

// Leaves the checksums as they were unless the edit touches them, so a changed value no longer
// matches its own. Throws if the text is not valid JSON.
std::string Edited(const std::string& text, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json file = nlohmann::json::parse(text);
    edit(file);
    return file.dump(2);
}

TEST(PreferenceStore, TakesWhatIsDamagedFromTheCopyAndKeepsTheRest) {
    using Json = nlohmann::json;
    const std::string checksums(PreferenceStore::kChecksumKey);
    // Without checksums a file is taken as it reads, so a level changed to 5 passes unnoticed. One
    // that fits no int is still caught.
    const auto withoutChecksums = [&](Json& file) { file.erase(checksums); };
    const struct {
        const char* damage;
        std::function<std::string(const std::string&)> damaged;
        int level;
        int coins;
        /// Renamed, not copied, and so gone from its place.
        bool isSetAside = false;
        bool isNoticed = true;
    } cases[] = {
        {"empty", [](const std::string&) { return ""; }, 1, 10, true},
        {"cut short", [](const std::string& file) { return file.substr(0, 10); }, 1, 10, true},
        {"not text", [](const std::string&) { return "\xff\xfe\1"; }, 1, 10, true},
        {"no object", [](const std::string&) { return "[2]"; }, 1, 10, true},
        {"an object under a key",
         [](const std::string& file) {
             return Edited(file, [](Json& each) { each["level"] = Json::object(); });
         },
         1, 20},
        {"too large for an int",
         [](const std::string& file) { return Edited(file, [](Json& each) { each["level"] = 4294967298; }); },
         1, 20},
        {"a value changed",
         [](const std::string& file) { return Edited(file, [](Json& each) { each["level"] = 5; }); }, 1, 20},
        {"a key lost",
         [](const std::string& file) { return Edited(file, [](Json& each) { each.erase("level"); }); }, 1,
         20},
        {"a key added",
         [](const std::string& file) { return Edited(file, [](Json& each) { each["lever"] = 5; }); }, 2, 20},
        {"a line broken",
         [](const std::string& file) {
             std::string broken = file;
             // The ten characters of the entry lose their colon, and the file no longer parses as
             // JSON. Both values are still expected from it, not from the copy.
             broken.replace(broken.find("\"level\": 2"), 10, "\"level\" 2");
             return broken;
         },
         2, 20},
        {"the checksums changed",
         [&](const std::string& file) { return Edited(file, [&](Json& each) { each[checksums] = "{}"; }); },
         1, 10},
        {"a value changed, without checksums",
         [&](const std::string& file) {
             return Edited(file, [&](Json& each) {
                 withoutChecksums(each);
                 each["level"] = 5;
             });
         },
         5, 20, false, false},
        {"a value too large, without checksums",
         [&](const std::string& file) {
             return Edited(file, [&](Json& each) {
                 withoutChecksums(each);
                 // This is 2^32 + 2. Cut down to 32 bits it would read as 2, the level that was
                 // saved, and hide the damage; the expected 1 comes from the copy.
                 each["level"] = 4294967298;
             });
         },
         1, 20},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.damage);
        Testing::CapturedLog log;
        MemoryDisk disk = TwoSaves();
        const std::string damage = each.damaged(disk.files[kFile]);
        disk.files[kFile] = damage;
        disk.files[kFile + ".damaged"] = "earlier";

        PreferenceStore store(disk, "data");
        EXPECT_EQ(store.GetInt("level"), each.level);
        EXPECT_EQ(store.GetInt("coins"), each.coins);
        EXPECT_FALSE(store.Has("lever"));
        EXPECT_EQ(disk.files[kFile + ".damaged"], "earlier");
        // Indexing adds an empty entry where there is none, so an empty string means nothing was
        // set aside. The next check uses contains because there absence itself is the question.
        EXPECT_EQ(disk.files[kFile + ".damaged2"], each.isNoticed ? damage : "");
        EXPECT_EQ(disk.files.contains(kFile), !each.isSetAside);
        EXPECT_EQ(log.Has("damaged"), each.isNoticed);

        // The mended state is written at once, over the damaged file and not over the copy.
        const std::string copy = disk.files[kFile + ".bak"];
        store.Flush();
        EXPECT_EQ(disk.files[kFile + ".bak"], copy);
        EXPECT_EQ(PreferenceStore(disk, "data").GetInt("coins"), each.coins);
    }
}

// Puts the copy in the file's place on an empty disk, so the level has nothing else to come from.
// Throws if there is no copy.
int CopyLevel(const MemoryDisk& disk) {
    MemoryDisk copy;
    copy.files[kFile] = disk.files.at(kFile + ".bak");
    return PreferenceStore(copy, "data").GetInt("level");
}

TEST(PreferenceStore, KeepsTheBestThatStillReadsWhereNeitherFileIsSoundAndSaysSo) {
    using Json = nlohmann::json;
    const auto changed = [](int coins) {
        return [coins](const std::string& file) {
            return Edited(file, [&](Json& each) { each["coins"] = coins; });
        };
    };
    const auto unreadable = [](const std::string& file) {
        return Edited(file, [](Json& each) { each["coins"] = Json::array(); });
    };
    const auto cutShort = [](const std::string& file) {
        // Into the coins' key: only the checksums can still be read.
        return file.substr(0, file.find("\"coins\"") + 3);
    };
    // Coins are damaged on both sides. The file's value wins while it still reads, 25 over 15;
    // where it is a list or cut off, the copy's 15 is taken.
    const struct {
        const char* damage;
        std::function<std::string(const std::string&)> file;
        std::function<std::string(const std::string&)> copy;
        int coins;
        int level;
    } cases[] = {
        {"both changed", changed(25), changed(15), 25, 2},
        {"the file's unreadable", unreadable, changed(15), 15, 2},
        {"the file's lost, as the file does not parse", cutShort, changed(15), 15, 1},
        {"the file lost whole", [](const std::string&) { return ""; }, changed(15), 15, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.damage);
        Testing::CapturedLog log;
        MemoryDisk disk = TwoSaves();
        disk.files[kFile] = each.file(disk.files[kFile]);
        disk.files[kFile + ".bak"] = each.copy(disk.files[kFile + ".bak"]);

        PreferenceStore store(disk, "data");
        EXPECT_EQ(store.GetInt("coins"), each.coins);
        EXPECT_EQ(store.GetInt("level"), each.level);
        EXPECT_FALSE(store.IsVouchedFor("coins"));
        // A level of 2 comes from the file with its checksum intact and must be vouched for. For a
        // level of 1, from the copy, either answer passes.
        EXPECT_TRUE(store.IsVouchedFor("level") || each.level == 1);
        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_THAT(errors[0], testing::HasSubstr("data/preferences.json nor its last good copy "
                                                  "data/preferences.json.bak has a sound \"coins\""));
        EXPECT_TRUE(log.Has("has 1 damaged value")) << "said in good English";
        EXPECT_FALSE(log.Has("1 damaged values"));

        // Kept as it reads, and so neither vouched for at the next start nor made the copy.
        const std::string copy = disk.files[kFile + ".bak"];
        // One save would not tell, as the first after damage leaves the copy alone anyway. The
        // second would make the file the copy if its coins were sound.
        Save(store, 3);
        Save(store, 4);
        EXPECT_EQ(disk.files[kFile + ".bak"], copy);
        PreferenceStore next(disk, "data");
        EXPECT_EQ(next.GetInt("coins"), each.coins);
        EXPECT_FALSE(next.IsVouchedFor("coins"));
        log.TakeErrors();
    }
}

TEST(PreferenceStore, MakesTheCopyOnlyOfBytesThatAreStillThoseItReadOrWrote) {
    for (const bool isWrittenFirst : {false, true}) {
        SCOPED_TRACE(isWrittenFirst ? "changed after a write" : "changed after it was read");
        Testing::CapturedLog log;
        MemoryDisk disk = TwoSaves();
        PreferenceStore store(disk, "data");
        if (isWrittenFirst) Save(store, 3);
        const std::string copy = disk.files[kFile + ".bak"];
        std::string& file = disk.files[kFile];
        file.replace(file.find("\"coins\": 20"), 11, "\"coins\": 99");

        // The file is now neither what the store read nor what it wrote, so it is replaced without
        // becoming the copy. Save 6 finds the file of save 5 untouched and copies that.
        Save(store, 5);
        EXPECT_EQ(disk.files[kFile + ".bak"], copy) << "the changed bytes are written over";
        EXPECT_EQ(PreferenceStore(disk, "data").GetInt("coins"), 20);
        Save(store, 6);
        EXPECT_EQ(CopyLevel(disk), 5) << "and what the store wrote becomes the copy";
    }
}

TEST(PreferenceStore, LetsAStateBecomeTheCopyOnlyOnceNothingInItIsDamaged) {
    Testing::CapturedLog log;
    MemoryDisk disk = TwoSaves();
    disk.files[kFile] = Edited(disk.files[kFile], [](nlohmann::json& file) { file["coins"] = 25; });
    PreferenceStore store(disk, "data");
    Save(store, 3);
    EXPECT_EQ(CopyLevel(disk), 1) << "the state mended at the start is written over the damaged file";
    Save(store, 4);
    EXPECT_EQ(CopyLevel(disk), 3) << "and, being sound, becomes the copy";

    // As a reader does that cannot use what it finds.
    store.MarkDamaged("coins");
    // The file on disk still holds level 4, saved before the mark, yet the copy must stay at 3
    // through both saves.
    Save(store, 5);
    Save(store, 6);
    EXPECT_EQ(CopyLevel(disk), 3);
    EXPECT_EQ(PreferenceStore(disk, "data").GetInt("coins"), 10) << "the next start does not trust it either";
    // A new value lifts the mark. Save 7 writes a sound state, and save 8 turns that into the
    // copy.
    store.SetInt("coins", 30);
    Save(store, 7);
    Save(store, 8);
    EXPECT_EQ(CopyLevel(disk), 7);
    EXPECT_EQ(PreferenceStore(disk, "data").GetInt("coins"), 30);
}

TEST(PreferenceStore, TakesUpASaveCutShortBetweenItsTwoRenames) {
    Testing::CapturedLog log;
    FailingDisk disk;
    PreferenceStore store(disk, "data");
    Save(store, 1);
    Save(store, 2);
    // Writing the temporary file, making the file the copy, then the temporary file the file.
    disk.failFrom = disk.operations + 2;
    // This save puts level 3 into .tmp and renames the file with level 2 to .bak, then its third
    // operation fails. No file is left, and the newest state is only in .tmp.
    Save(store, 3);
    EXPECT_EQ(log.TakeErrors().size(), 1U);
    ASSERT_FALSE(disk.files.contains(kFile));
    EXPECT_EQ(LevelAtNextStart(disk), 3);
    EXPECT_EQ(CopyLevel(disk), 2);

    disk.files[kFile + ".tmp"].pop_back();
    EXPECT_EQ(LevelAtNextStart(disk), 2) << "but not one cut short while it was written";
}

TEST(PreferenceStore, SetsAsideWhatIsNoPlainFileAtItsPathsAndGoesOnSaving) {
    for (const std::string name : {"preferences.json", "preferences.json.bak", "preferences.json.tmp"}) {
        for (const bool isPipe : {false, true}) {
            SCOPED_TRACE(fmt::format("{} at {}", isPipe ? "a pipe" : "a folder", name));
            Testing::CapturedLog log;
            const Testing::TemporaryFolder folder;
            const std::string path = folder.Path() + "/" + name;
            {
                PreferenceStore store(SystemDisk(), folder.Path());
                Save(store, 1);
                Save(store, 2);
            }
            const auto put = [&] {
                std::filesystem::remove(path);
                if (isPipe) {
                    // Opening a pipe for reading blocks until a writer comes, so a store that
                    // simply opened this path would hang.
                    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                } else {
                    // The inner folder keeps it from being removed as an empty one or replaced by
                    // a rename.
                    std::filesystem::create_directories(path + "/inside");
                }
            };
            // Where it stops the start, and where it stops saving.
            const bool isTheFile = name == "preferences.json";
            if (isTheFile) put();
            PreferenceStore store(SystemDisk(), folder.Path());
            // With the file itself replaced, only the copy with level 1 is left to read.
            EXPECT_EQ(store.GetInt("level"), isTheFile ? 1 : 2);
            if (!isTheFile) put();
            Save(store, 3);
            Save(store, 4);
            EXPECT_EQ(PreferenceStore(SystemDisk(), folder.Path()).GetInt("level"), 4);
            EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
            EXPECT_TRUE(log.Has(path)) << "the message names the path";
        }
    }
}

TEST(DataFolder, WritesAppendsAndRenamesButOnlyInsideItself) {
    Testing::CapturedLog log;
    const Testing::TemporaryFolder folder;
    DataFolder data(SystemDisk(), folder.Path() + "/data");
    EXPECT_EQ(data.Read("notes"), std::nullopt);
    // The order counts: Write replaces "old" with "a", and the second Append makes it "ab".
    EXPECT_TRUE(data.Append("notes", "old") && data.Write("notes", "a") && data.Append("notes", "b"));
    EXPECT_TRUE(data.Rename("notes", "kept"));
    EXPECT_EQ(data.Read("kept"), "ab");
    EXPECT_EQ(data.Size("kept"), 2U);
    EXPECT_EQ(data.Size("notes"), 0U);

    log.ExpectError("not a bare file name");
    // This path would still lie in the temporary folder, where the next line looks for it.
    EXPECT_FALSE(data.Write("../escaped", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/escaped"));
}

TEST(DataFolder, SaysOnceThatAFileKeepsFailingAndAgainAfterItRecovers) {
    struct FullDisk : MemoryDisk {
        bool isFull = true;
        // Only Append fails. The Size calls between the attempts succeed, and that must not count
        // as a recovery, or each Append would log its error again.
        void Append(const std::string& path, std::string_view bytes) override {
            if (isFull) throw std::system_error(ENOSPC, std::generic_category(), path);
            MemoryDisk::Append(path, bytes);
        }
    } disk;
    Testing::CapturedLog log;
    DataFolder data(disk, "data");
    for (int event = 0; event < 3; ++event) {
        // As the analytics file measures itself before each line.
        EXPECT_EQ(data.Size("events"), 0U);
        EXPECT_FALSE(data.Append("events", "x"));
    }
    EXPECT_EQ(log.TakeErrors().size(), 1U);

    disk.isFull = false;
    EXPECT_TRUE(data.Append("events", "y"));
    disk.isFull = true;
    // The successful append ended the first run of failures, so this one is logged anew and its
    // repeat is not.
    EXPECT_FALSE(data.Append("events", "z"));
    EXPECT_FALSE(data.Append("events", "z"));
    EXPECT_EQ(log.TakeErrors().size(), 1U);
    EXPECT_EQ(data.Read("events"), "y");
}

}  // namespace
}  // namespace Engine
