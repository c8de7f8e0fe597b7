// Levels and packs at run time. They are shared, and travel on the bus and to pages as `LevelPtr` and
// `PackPtr`.
#pragma once

#include <memory>
#include <string>

#include "framework/core/config_rows.h"

namespace Kestrune {

class LevelData {
public:
    /// The numbers are stored in saves.
    enum class LevelState { Locked = 0, UnPlay = 1, UnComplete = 2, Complete = 3 };
    static constexpr int kMaxHp = 5;

    explicit LevelData(int index) : index_(index) {}
    void Init(int id) { Id = id; }

    /// The position in the main level table.
    int Index() const { return index_; }
    /// The position in its pack.
    int packIndex = 0;
    int Id = 0;
    int hp = kMaxHp;
    LevelState levelState = LevelState::Locked;
    /// Completed for the first time, or the one to play next when the model was built.
    bool isFirstFinish = false;
    /// Entered while still unplayed.
    bool isFirsPlay = true;
    bool isPlayFullAdForTimeCount = false;

    void ResetHp() { hp = kMaxHp; }
    void SetHp(int h) { hp = h; }

    // What the level's progress is stored under. They outlast a change of order, which rewrites its row.
    std::string PackKey() const { return std::to_string(packId_); }
    std::string SaveKey() const { return std::to_string(cfgIndex_); }

    /// The level's row. Throws when there is none.
    const GameConfig::Game_LevelCfg& Cfg() const;
    /// Null, and an error line, when there is none.
    const GameConfig::Game_LevelCfg* GetCfg() const;

private:
    friend class LevelController;

    int index_;
    int packId_ = 0;
    int cfgIndex_ = 0;
};

class PackData {
public:
    explicit PackData(int id) : Id(id) {}

    int Id;
    /// Levels found played when the model was built, and first completions since.
    int completeLevelCount = 0;
    int levelCount = 0;
    /// The position in the pack table.
    int index = 0;

    std::string SaveKey() const { return std::to_string(Id); }

    /// The pack's row. Throws when there is none.
    const GameConfig::Game_PackCfg& Cfg() const;
    /// Null, and an error line, when there is none.
    const GameConfig::Game_PackCfg* GetCfg() const;
};

using LevelState = LevelData::LevelState;
using LevelPtr = std::shared_ptr<LevelData>;
using PackPtr = std::shared_ptr<PackData>;

}  // namespace Kestrune
