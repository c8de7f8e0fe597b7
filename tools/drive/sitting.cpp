/*
 * Plays the listed levels back to back on one driver, running each level's script and expecting
 * the completion popup before reporting the level.
 */
#include "drive/sitting.h"

#include <fmt/core.h>

#include "drive/level_list.h"

namespace Kestrune::Drive {

Script LoadPlaythrough(const std::string& folder, int level) {
    // The number is not padded: level 7 in "plays" reads "plays/7.play".
    return LoadScript(fmt::format("{}/{}.play", folder, level));
}

void PlayEveryLevel(Driver& driver, const std::string& playthroughs,
                    const std::function<void(int level)>& completed) {
    driver.Run("await EventId_HideLoading");
    const std::vector<int> levels = ListedLevels();
    for (const int level : levels) {
        if (level == levels.front()) {
            driver.OpenLevel(level);
        } else {
            // The previous level's popup is still up, so this leaves through it and waits for the
            // load before the next script starts.
            driver.Run("tap LevelComplete1/BtnClose \n await EventId_GameLevelLoadComplete");
        }
        driver.Run(LoadPlaythrough(playthroughs, level));
        driver.Run("expect PopupLevelComplete shown");
        completed(level);
    }
}

}  // namespace Kestrune::Drive
