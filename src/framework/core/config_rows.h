// The rows of the configuration tables. A row type is named after its file, and `kMember` is the JSON member
// that holds the rows.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/json_record.h"
#include "framework/core/tconfig.h"

namespace GameConfig {

/// What all four level tables say of a level. The texts may be localisation ids.
struct LevelRow : Kestrune::IConfig {
    int packId = 0;
    /// The level's position in the order of play.
    int cfgIndex = 0;
    std::string prefabPath;
    std::string failDes;
    int tipsType = 0;
    std::string imagePath;
    std::string title;
    std::string des;
    std::string completeDes;
    std::string tipsInfo;
    std::string answerInfo;

    Kestrune::JsonMembers Members();
};

struct TimedLevelRow : LevelRow {
    /// The countdown, in seconds.
    int time = 0;
    std::string info;

    Kestrune::JsonMembers Members();
};

struct TextRow : Kestrune::IConfig {
    std::string text;

    Kestrune::JsonMembers Members();
};

struct Game_LevelCfg : TimedLevelRow {
    static constexpr std::string_view kMember = "game_level";
};
struct Game_Level2Cfg : TimedLevelRow {
    static constexpr std::string_view kMember = "game_level2";
};
struct Game_Level3Cfg : LevelRow {
    static constexpr std::string_view kMember = "game_level3";
};
struct Game_Level4Cfg : LevelRow {
    static constexpr std::string_view kMember = "game_level4";
};

struct Game_PackCfg : Kestrune::IConfig {
    static constexpr std::string_view kMember = "game_pack";
    std::string packName;
    std::string imagePath;
    int unlockCount = 0;
    int levelCount = 0;

    Kestrune::JsonMembers Members();
};

struct Game_ShopCfg : Kestrune::IConfig {
    static constexpr std::string_view kMember = "game_shop";
    std::string title;
    std::string des;
    /// Coins.
    int reward = 0;
    /// In hundredths of the currency unit.
    int price = 0;

    Kestrune::JsonMembers Members();
};

/// The id is the day, 1 to 7.
struct Game_DailySiginCfg : Kestrune::IConfig {
    static constexpr std::string_view kMember = "game_dailysigin";
    int rewardCount = 0;

    Kestrune::JsonMembers Members();
};

struct Localization_Text_EnCfg : TextRow {
    static constexpr std::string_view kMember = "localization_text_en";
};
struct Localization_Text_JpCfg : TextRow {
    static constexpr std::string_view kMember = "localization_text_jp";
};
struct Localization_Text_KrCfg : TextRow {
    static constexpr std::string_view kMember = "localization_text_kr";
};
struct Localization_Text_TwCfg : TextRow {
    static constexpr std::string_view kMember = "localization_text_tw";
};
struct Localization_Text_ZhCfg : TextRow {
    static constexpr std::string_view kMember = "localization_text_zh";
};
struct Localization_TextCfg : TextRow {
    static constexpr std::string_view kMember = "localization_text";
};

}  // namespace GameConfig
