/*
 * Lists, for each save record, the stored name of every member with a pointer to it and, where one
 * applies, the range of its numbers. The pointers lead into the record itself, so a list must not
 * outlive its record.
 */
#include "framework/core/save_records.h"

namespace Kestrune {
namespace {

constexpr IntRange kSwitch{0, 1};
// Sets a lower bound only, for counters that must not be negative.
constexpr IntRange kCount{.min = 0};
constexpr IntRange kLevelState{0, 3};

}  // namespace

JsonMembers PlayerSaveData::Members() {
    return {
        {"noAd", &noAd},
        {"coin", &coin},
        {"openMusicState", &openMusicState, kSwitch},
        {"openVibrateState", &openVibrateState, kSwitch},
        {"openBGMState", &openBGMState, kSwitch},
        {"openSoundManState", &openSoundManState, kSwitch},
        {"hp", &hp},
        {"isFirstPlay", &isFirstPlay, kSwitch},
        {"isChoseLevel", &isChoseLevel},
        {"levelIndex", &levelIndex, {1, 4}},
        {"levelAdCount", &levelAdCount, kCount},
        {"isShowRate", &isShowRate},
        {"lastUnlockTime", &lastUnlockTime},
    };
}

// The range given with `completeIds` can only concern the innermost numbers, the level states,
// since both keys are strings.
JsonMembers LevelSaveData::Members() {
    return {
        {"completeIds", &completeIds, kLevelState},
        {"levelHps", &levelHps},
        {"tempUnlockIds", &tempUnlockIds},
        {"levelTips", &levelTips},
        {"lelveAnswers", &lelveAnswers},
        {"boxCount", &boxCount, {0, 99}},
        {"completeLevelCount", &completeLevelCount, kCount},
        {"medalCount", &medalCount, {0, 10}},
    };
}

// `day` goes up to 8, not 7, because 8 marks a finished week.
JsonMembers DailySiginSaveData::Members() {
    return {{"day", &day, {1, 8}}, {"siginTime", &siginTime}, {"siginState", &siginState, kSwitch}};
}

}  // namespace Kestrune
