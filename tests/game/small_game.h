// The real start-up on small tables, with blank pages and an SDK that only takes notes. Not for a program
// that links the real pages: it registers its own under their names.
//
// Pack 10001 has the levels A, B, C and D, with `cfgIndex` 0 to 3, in rows with the ids 11 to 14.
#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/registry.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/data_save_manager.h"
#include "game/game_manager.h"
#include "game/vexo_config.h"
#include "services/start_game.h"
#include "support/test_run.h"

namespace Kestrune {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class BlankPage final : public UIBase {
    void Preload(Engine::Callback<> show) override { show(); }
};

class RecordingSdk final : public SdkHost {
public:
    std::string CurrentActivity() const override { return "activity"; }
    std::string Call(const SdkCall& call) override {
        calls.push_back(call);
        return "result of " + call.method;
    }
    int Count(std::string_view method) const {
        return static_cast<int>(std::ranges::count(calls, method, &SdkCall::method));
    }

    std::vector<SdkCall> calls;
};

class SmallGame : public Testing::TestRun {
public:
    explicit SmallGame(Testing::TestRunOptions options = {}) : TestRun(options) {
        PutPages();
        PutLevels("", "ABCD");
        PutLevels("2", "DCBA");
        PutLevels("3", "BADC");
        PutLevels("4", "CDAB");
        PutPacks({{10001, 0}});
    }

    /// The countdown that a level has in the main table: 300 s for A, 310 s for B, and so on.
    static int TimeOf(char letter) { return 300 + 10 * (std::toupper(letter) - 'A'); }

    /// A letter a row. Capitals are in pack 10001 and small letters in pack 10002. The variant tables give
    /// every row 60 s.
    void PutLevels(const std::string& variant, std::string_view order) {
        Json rows = Json::array();
        for (const char letter : order) {
            rows.push_back({{"id", 11 + rows.size()},
                            {"packId", std::isupper(letter) != 0 ? 10001 : 10002},
                            {"cfgIndex", std::toupper(letter) - 'A'},
                            {"prefabPath", std::string(1, letter)},
                            {"time", variant.empty() ? TimeOf(letter) : 60}});
        }
        files.Put("config/Game_Level" + variant + "Cfg.json", Json{{"game_level" + variant, rows}}.dump());
    }

    /// Ids and their `unlockCount`.
    void PutPacks(const std::map<int, int>& packs) {
        Json rows = Json::array();
        for (const auto& [id, unlockCount] : packs)
            rows.push_back({{"id", id}, {"unlockCount", unlockCount}});
        files.Put("config/Game_PackCfg.json", Json{{"game_pack", rows}}.dump());
    }

    /// Up to the home page. The configuration request stays open until the test answers it.
    void Launch() {
        events.clear();
        StartGame(settings);
        PubSubManager::instance().delivering.Add(&GetRuntime(),
                                                 [this](std::string_view id) { events.emplace_back(id); });
        ASSERT_TRUE(WaitFor(EventId_HideLoading));
    }
    void Relaunch() {
        Restart();
        Launch();
    }

    /// `member` is the JSON object in the reply's member `data`.
    void Configure(const std::string& member) {
        // Requests of earlier runs come first in the line, and nobody waits for those.
        for (; answered_ < http.requests.size(); ++answered_) http.ReplyOk(R"({"data": )" + member + "}");
        ASSERT_TRUE(WaitFor(EventId_ReceiveVexo));
    }

    [[nodiscard]] bool WaitFor(std::string_view event) {
        return WaitUntil([&] { return std::ranges::count(events, event) > 0; });
    }
    /// Afterwards `events` holds this one and what followed from it.
    void Deliver(std::string_view event, Payload payload = {}) {
        Tick();
        events.clear();
        Publish(event, std::move(payload));
        Tick();
    }

    static LevelController& Levels() { return GameManager::Instance()->levelController(); }
    static LevelPtr Level(char letter) {
        for (const auto& [pack, levels] : Levels().packDic()) {
            for (const LevelPtr& level : levels) {
                if (Letter(level) == letter) return level;
            }
        }
        throw Engine::Error("there is no level {}", letter);
    }
    static char Letter(const LevelPtr& level) { return level->Cfg().prefabPath.at(0); }
    static char Current() { return Letter(Levels().CurrentLevelData()); }
    /// Each level's letter and state, in the order of play: "A3 B1".
    static std::string States() {
        std::string states;
        for (const PackPtr& pack : Levels().packList()) {
            for (const LevelPtr& level : Levels().GetLevelList(pack)) {
                states += fmt::format(" {}{}", Letter(level), static_cast<int>(level->levelState));
            }
        }
        return states.substr(1);
    }

    void Enter(char letter) { Deliver(EventId_LoadLevelById, Level(letter)->Cfg().id); }
    void Complete(char letter) {
        Enter(letter);
        Deliver(EventId_LevelComplete, Level(letter));
    }

    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
    GameSettings settings{.configUrl = "http://config.test", .sdk = sdk};
    /// The ids delivered since the launch or the last `Deliver`.
    std::vector<std::string> events;

private:
    void PutPages() {
        files.Put("ui/UIRoot.yaml", "Canvas: {}");
        UIController table;
        table.Init();
        for (int id = UIConfig::kTopBar; id <= UIConfig::kWorldTipsPage; ++id) {
            const std::string& qualified = table.GetUIData(id)->ClassName;
            const std::string name = qualified.substr(qualified.rfind('.') + 1);
            if (Engine::Registry::Find(name) == nullptr) Engine::Registration<BlankPage>{name};
            const std::string& key = table.GetUIData(id)->PrefabPath;
            const std::size_t start = key.rfind('/') + 1;
            files.Put("ui/" + key.substr(start, key.rfind('.') - start) + ".yaml", "active: true");
        }
    }

    std::size_t answered_ = 0;
};

struct SmallGameTest : testing::Test, SmallGame {};

}  // namespace Kestrune
