/*
 * Clears the sign-in mark when the stored day differs from today, and starts the second table step
 * either way.
 */
#include "game/daily_controller.h"

#include "framework/core/config_data.h"
#include "framework/core/utils.h"
#include "game/data_save_manager.h"

namespace Kestrune {

void DailyController::Init() {
    DailySiginSaveData& record = DataSaveManager::DailySigin();
    if (const std::string today = Utils::GetSystemDay(); record.siginTime != today) {
        record.siginTime = today;
        record.siginState = 0;
        // Day 7 is still valid; only a count past it, such as 8, returns to 1.
        if (record.day > kDaysInCycle) record.day = 1;
    }
    GameConfig::ConfigData::Step2({});
}

bool DailyController::isSigined() const {
    return DataSaveManager::DailySigin().siginState != 0;
}

}  // namespace Kestrune
