// The whole game in one sitting: every level's playthrough in the order of the list, joined by Next.
#pragma once

#include <functional>
#include <string>

#include "drive/driver.h"

namespace Kestrune::Drive {

/// The level's playthrough in `folder`.
Script LoadPlaythrough(const std::string& folder, int level);

/// From the home page. `completed` is told of each level while its completion popup is up.
void PlayEveryLevel(Driver& driver, const std::string& playthroughs,
                    const std::function<void(int level)>& completed);

}  // namespace Kestrune::Drive
