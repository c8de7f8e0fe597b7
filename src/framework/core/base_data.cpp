/*
 * Both ways of saving hand the record itself to PlayerprefsDataService.
 */
#include "framework/core/base_data.h"

#include "framework/core/playerprefs_data_service.h"

namespace Kestrune {

void BaseData::SaveData() {
    PlayerprefsDataService::UpdateData(*this);
}

void BaseData::AutoSave() {
    PlayerprefsDataService::AutoUpdateData(*this);
    // Stays set until Saved() clears it; a direct SaveData() does not touch it here.
    modify_ = true;
}

}  // namespace Kestrune
