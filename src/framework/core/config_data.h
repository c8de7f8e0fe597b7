// The game's configuration tables, loaded in two steps at start-up.
//
//     ConfigData::instance().game_level->GetById(3116)->title
#pragma once

#include <memory>

#include "framework/core/config_rows.h"
#include "framework/core/singleton.h"

namespace GameConfig {

/// The table of `Row`, read from "Assets/Adr/Config/<Row>.json".
template <class Row>
class CfgReader : public Kestrune::TConfig<Row> {
public:
    using Action = Engine::Callback<std::shared_ptr<CfgReader>>;
    using Failure = Engine::Callback<const std::string&>;

    /// Hands the filled table to `action`. A missing or malformed file is logged and its key goes to
    /// `onFailed`.
    static void Init(const Action& action, const Failure& onFailed = {});
};

using Game_DailySiginCfgReader = CfgReader<Game_DailySiginCfg>;
using Game_Level2CfgReader = CfgReader<Game_Level2Cfg>;
using Game_Level3CfgReader = CfgReader<Game_Level3Cfg>;
using Game_Level4CfgReader = CfgReader<Game_Level4Cfg>;
using Game_LevelCfgReader = CfgReader<Game_LevelCfg>;
using Game_PackCfgReader = CfgReader<Game_PackCfg>;
using Game_ShopCfgReader = CfgReader<Game_ShopCfg>;
using Localization_Text_EnCfgReader = CfgReader<Localization_Text_EnCfg>;
using Localization_Text_JpCfgReader = CfgReader<Localization_Text_JpCfg>;
using Localization_Text_KrCfgReader = CfgReader<Localization_Text_KrCfg>;
using Localization_Text_TwCfgReader = CfgReader<Localization_Text_TwCfg>;
using Localization_Text_ZhCfgReader = CfgReader<Localization_Text_ZhCfg>;
using Localization_TextCfgReader = CfgReader<Localization_TextCfg>;

class ConfigData final : public Kestrune::Singleton<ConfigData> {
public:
    // Each is null until it has arrived.
    std::shared_ptr<Game_DailySiginCfgReader> game_dailysigin;
    std::shared_ptr<Game_Level2CfgReader> game_level2;
    std::shared_ptr<Game_Level3CfgReader> game_level3;
    std::shared_ptr<Game_Level4CfgReader> game_level4;
    std::shared_ptr<Game_LevelCfgReader> game_level;
    std::shared_ptr<Game_PackCfgReader> game_pack;
    std::shared_ptr<Game_ShopCfgReader> game_shop;
    std::shared_ptr<Localization_Text_EnCfgReader> localization_text_en;
    std::shared_ptr<Localization_Text_JpCfgReader> localization_text_jp;
    std::shared_ptr<Localization_Text_KrCfgReader> localization_text_kr;
    std::shared_ptr<Localization_Text_TwCfgReader> localization_text_tw;
    std::shared_ptr<Localization_Text_ZhCfgReader> localization_text_zh;

    // A step loads its tables once a run and then runs the latest `done`; once complete, it runs `done` at
    // once. A table that cannot be read ends the program.
    /// The levels, the packs and the texts.
    static void Step1(Engine::Callback<> done);
    /// The daily sign-in and the shop.
    static void Step2(Engine::Callback<> done);

private:
    struct Step {
        int tablesLeft = 0;
        bool started = false;
        Engine::Callback<> done;
    };

    template <class... Readers>
    void Run(Step& step, Engine::Callback<> done, std::shared_ptr<Readers>&... tables);
    void OnTableFailed(const std::string& key);

    Step step1_;
    Step step2_;
};

}  // namespace GameConfig
