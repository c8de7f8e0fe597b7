/*
 * Loads the configuration tables as JSON assets, turns each into typed rows and stores the
 * finished readers in ConfigData. A step goes through Run(), which starts one Init() for each
 * table; Init() parses the text with ReadTable() and reports either a reader or the failed key.
 * Each arrival lowers the step's counter, and the one that brings it to 0 runs the callback. A
 * failure leaves the counter above 0 and asks the program to exit, so the callback never runs on a
 * partly loaded step.
 */
#include "framework/core/config_data.h"

#include <nlohmann/json.hpp>

#include "framework/core/adr_res_manager.h"
#include "framework/core/global_config.h"

namespace GameConfig {

using namespace Engine;
using AdrRes::AdrResManager;
using Kestrune::Json;

namespace {

/// Throws unless the text is an object whose `member` is an array.
Json RowsOf(std::string_view text, std::string_view member) {
    Json file = Kestrune::ParseJson(text);
    const auto rows = file.find(member);
    if (rows == file.end() || !rows->is_array()) throw Error("there is no array \"{}\"", member);
    // Moves the array out of the local document, which spares a copy of all the rows.
    return std::move(*rows);
}

// Only the first rejected member is named in the error.
void ReadRow(const Json& row, std::size_t number, const Kestrune::JsonMembers& members) {
    const auto rejected = Kestrune::ReadMembers(row, members);
    if (!rejected.empty()) throw Error("row {} has a bad \"{}\"", number, rejected.front());
}

/// Null, and an error line, for a malformed file.
template <class Row>
std::shared_ptr<CfgReader<Row>> ReadTable(const std::string& key, std::string_view text) {
    try {
        std::vector<Row> rows;
        for (const Json& row : RowsOf(text, Row::kMember)) {
            // The list points into the row just added. It must be used before the next
            // emplace_back, which may move the rows to new memory.
            const auto members = rows.emplace_back().Members();
            // The size after adding serves as the row number, so the first row is reported as 1.
            ReadRow(row, rows.size(), members);
        }
        // Reached only when each row was read, so one bad row rejects the whole table.
        auto reader = std::make_shared<CfgReader<Row>>();
        reader->InitMap(std::move(rows));
        return reader;
    } catch (const Error& error) {
        Log::Error("{}: {}", key, error.what());
        return nullptr;
    }
}

}  // namespace

template <class Row>
void CfgReader<Row>::Init(const Action& action, const Failure& onFailed) {
    // The file is found by the name of the row type: Game_ShopCfg is read from
    // "Assets/Adr/Config/Game_ShopCfg.json". Renaming the struct therefore means renaming the
    // file.
    const std::string key =
        fmt::format("{}Config/{}.json", Kestrune::GlobalConfig::AdrUrl, ClassName(typeid(Row)));
    // Serves both a failed load and a malformed text. The lambdas capture by value because they
    // may run after Init() has returned.
    const Callback<> fail{&ConfigData::instance(), [=] { onFailed(key); }};
    const auto build = [=](const Handle<TextAsset>& file) {
        const auto reader = ReadTable<Row>(key, file->text);
        reader ? action(reader) : fail();
        // The rows are complete by now, so the asset is given back, for a malformed file as well.
        AdrResManager::Release(key);
    };
    AdrResManager::LoadAssetAsync<TextAsset>(key, &ConfigData::instance(), build, fail);
}

// Init() is defined here and not in the header, so a row type needs a line in this list before
// other sources can link against its Init().
template class CfgReader<Game_DailySiginCfg>;
template class CfgReader<Game_Level2Cfg>;
template class CfgReader<Game_Level3Cfg>;
template class CfgReader<Game_Level4Cfg>;
template class CfgReader<Game_LevelCfg>;
template class CfgReader<Game_PackCfg>;
template class CfgReader<Game_ShopCfg>;
template class CfgReader<Localization_Text_EnCfg>;
template class CfgReader<Localization_Text_JpCfg>;
template class CfgReader<Localization_Text_KrCfg>;
template class CfgReader<Localization_Text_TwCfg>;
template class CfgReader<Localization_Text_ZhCfg>;
template class CfgReader<Localization_TextCfg>;

// The first call starts the loads, a call during loading only replaces the waiting callback, and a
// call after completion runs its callback at once.
template <class... Readers>
void ConfigData::Run(Step& step, Callback<> done, std::shared_ptr<Readers>&... tables) {
    // The counter is also 0 before the first call, so `started` is needed to tell a finished step
    // from an untouched one.
    if (step.started && step.tablesLeft == 0) return done();
    step.done = std::move(done);
    if (std::exchange(step.started, true)) return;

    // The full count, 10 for Step1() and 2 for Step2(), is set before the first load. Counting up
    // inside the loop would let a load that completes at once reach 0 too early.
    step.tablesLeft = sizeof...(tables);
    const auto load = [&]<class Reader>(std::shared_ptr<Reader>& table) {
        // The references stay valid after Run() returns, because the step and the table pointers
        // are members of the singleton.
        const auto store = [&step, &table](std::shared_ptr<Reader> reader) {
            table = std::move(reader);
            if (--step.tablesLeft == 0) step.done();
        };
        Reader::Init({this, store}, {this, &ConfigData::OnTableFailed});
    };
    (load(tables), ...);
}

void ConfigData::Step1(Callback<> done) {
    ConfigData& data = instance();
    data.Run(data.step1_, std::move(done), data.game_level2, data.game_level3, data.game_level4,
             data.game_level, data.game_pack, data.localization_text_en, data.localization_text_jp,
             data.localization_text_kr, data.localization_text_tw, data.localization_text_zh);
}

void ConfigData::Step2(Callback<> done) {
    ConfigData& data = instance();
    data.Run(data.step2_, std::move(done), data.game_dailysigin, data.game_shop);
}

void ConfigData::OnTableFailed(const std::string& key) {
    Runtime& run = Runtime::Current();
    // Several tables can fail in one step; the first exit request, and the table it names, is
    // kept.
    if (run.RequestedExit()) return;
    run.RequestExit({1, fmt::format("The game cannot start: its table {} is missing or damaged.", key)});
}

}  // namespace GameConfig
