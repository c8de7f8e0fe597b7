#include "engine/platform/preference_store.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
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
    enum class Moment { Before, Midway, After };

    int operations = 0;
    std::optional<int> failFrom;
    Moment moment = Moment::Before;

    void Write(const std::string& path, std::string_view bytes) override {
        if (failFrom == operations && moment == Moment::Midway)
            MemoryDisk::Write(path, bytes.substr(0, bytes.size() / 2));
        Do([&] { MemoryDisk::Write(path, bytes); });
    }
    void Rename(const std::string& from, const std::string& to) override {
        Do([&] { MemoryDisk::Rename(from, to); });
    }

private:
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
    store.SetFloat("endless", INFINITY);
    store.SetString("text", "{\"鬼\": 1}\n");
    store.SetInt("deleted", 1);
    store.Flush();
    store.Delete("deleted");
    store.Flush();

    const PreferenceStore next(SystemDisk(), notMadeYet);
    EXPECT_EQ(next.GetInt("int"), INT_MIN);
    EXPECT_EQ(next.GetFloat("whole"), 3);
    EXPECT_EQ(next.GetFloat("fraction"), 0.1F);
    EXPECT_EQ(next.GetString("text"), "{\"鬼\": 1}\n");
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
            if (write(ends[1], &level, sizeof level) < 0) _exit(1);
        }
    }
    close(ends[1]);
    int saved = -1;
    if (read(ends[0], &saved, sizeof saved) > 0) usleep(lifeAfterFirstSave);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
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
        ASSERT_GE(saved, round);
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

                disk.failFrom.reset();
                store.Flush();
                EXPECT_EQ(LevelAtNextStart(disk), 3);
                disk.files[kFile] = "";
                EXPECT_THAT(LevelAtNextStart(disk), testing::AnyOf(old, 3)) << "the copy is not a good one";
            }
        }
    }
}

TEST(PreferenceStore, SetsADamagedFileAsideAndUsesTheCopy) {
    for (const std::string damage :
         {"", "{\"level\": 2", "\xff\xfe\1", "[2]", R"({"level": {}})", R"({"level": 4294967298})"}) {
        SCOPED_TRACE(damage);
        Testing::CapturedLog log;
        MemoryDisk disk;
        PreferenceStore store(disk, "data");
        Save(store, 1);
        Save(store, 2);
        disk.files[kFile] = damage;
        disk.files[kFile + ".damaged"] = "earlier";

        store.Reload();
        EXPECT_EQ(store.GetInt("level"), 1);
        EXPECT_EQ(disk.files[kFile + ".damaged"], "earlier");
        EXPECT_EQ(disk.files.at(kFile + ".damaged2"), damage);
        EXPECT_TRUE(log.Has("is damaged") && log.Has("last good copy"));
    }
}

TEST(DataFolder, WritesAppendsAndRenamesButOnlyInsideItself) {
    Testing::CapturedLog log;
    const Testing::TemporaryFolder folder;
    DataFolder data(SystemDisk(), folder.Path() + "/data");
    EXPECT_EQ(data.Read("notes"), std::nullopt);
    EXPECT_TRUE(data.Append("notes", "old") && data.Write("notes", "a") && data.Append("notes", "b"));
    EXPECT_TRUE(data.Rename("notes", "kept"));
    EXPECT_EQ(data.Read("kept"), "ab");
    EXPECT_EQ(data.Size("kept"), 2U);
    EXPECT_EQ(data.Size("notes"), 0U);

    log.ExpectError("not a bare file name");
    EXPECT_FALSE(data.Write("../escaped", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/escaped"));
}

TEST(DataFolder, SaysOnceThatAFileKeepsFailingAndAgainAfterItRecovers) {
    struct FullDisk : MemoryDisk {
        bool isFull = true;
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
    EXPECT_FALSE(data.Append("events", "z"));
    EXPECT_FALSE(data.Append("events", "z"));
    EXPECT_EQ(log.TakeErrors().size(), 1U);
    EXPECT_EQ(data.Read("events"), "y");
}

}  // namespace
}  // namespace Engine
