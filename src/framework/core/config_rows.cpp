/*
 * Ties the JSON member names of each table to the fields of its row. The lists hold pointers into
 * the row they were called on, so a list is valid only while that row lives and stays at its
 * address. A field that is missing from its list is not filled from the file.
 */
#include "framework/core/config_rows.h"

namespace GameConfig {

using Kestrune::JsonMembers;

JsonMembers LevelRow::Members() {
    return {
        {"id", &id},
        {"packId", &packId},
        {"cfgIndex", &cfgIndex},
        {"prefabPath", &prefabPath},
        {"failDes", &failDes},
        {"tipsType", &tipsType},
        {"imagePath", &imagePath},
        {"title", &title},
        {"des", &des},
        {"completeDes", &completeDes},
        {"tipsInfo", &tipsInfo},
        {"answerInfo", &answerInfo},
    };
}

// The 12 members of LevelRow come first, then these two, which makes 14. A field added to
// LevelRow::Members() thus reaches all four level tables.
JsonMembers TimedLevelRow::Members() {
    JsonMembers members = LevelRow::Members();
    members.push_back({"time", &time});
    members.push_back({"info", &info});
    return members;
}

// Shared by all the text tables, which differ only in their `kMember`.
JsonMembers TextRow::Members() {
    return {{"id", &id}, {"text", &text}};
}

JsonMembers Game_PackCfg::Members() {
    return {{"id", &id},
            {"packName", &packName},
            {"imagePath", &imagePath},
            {"unlockCount", &unlockCount},
            {"levelCount", &levelCount}};
}

JsonMembers Game_ShopCfg::Members() {
    return {{"id", &id}, {"title", &title}, {"des", &des}, {"reward", &reward}, {"price", &price}};
}

JsonMembers Game_DailySiginCfg::Members() {
    return {{"id", &id}, {"rewardCount", &rewardCount}};
}

}  // namespace GameConfig
