/*
 * Finds the rows of levels and packs by id on each call and keeps none, so callers see the table
 * as it now stands. GetCfg gives null while the table is not loaded; Cfg turns null into an
 * exception.
 */
#include "game/level_data.h"

#include "framework/core/config_data.h"

namespace Kestrune {

using GameConfig::ConfigData;

const GameConfig::Game_LevelCfg* LevelData::GetCfg() const {
    const auto& table = ConfigData::instance().game_level;
    return table ? table->GetById(Id) : nullptr;
}

const GameConfig::Game_LevelCfg& LevelData::Cfg() const {
    if (const auto* row = GetCfg()) return *row;
    throw Engine::Error("level {} has no row", Id);
}

const GameConfig::Game_PackCfg* PackData::GetCfg() const {
    const auto& table = ConfigData::instance().game_pack;
    return table ? table->GetById(Id) : nullptr;
}

const GameConfig::Game_PackCfg& PackData::Cfg() const {
    if (const auto* row = GetCfg()) return *row;
    throw Engine::Error("pack {} has no row", Id);
}

}  // namespace Kestrune
