// The way from the home page to a level's cell on the level list.
#pragma once

#include <vector>

#include "drive/aim.h"
#include "drive/hand.h"

namespace Kestrune::Drive {

/// The numbers of the levels on the list, in its order. The game must have started up.
std::vector<int> ListedLevels();

/// Aims at the level's cell if it can be reached; otherwise makes one move towards it, a tap on Play or a
/// notch of the wheel. Throws if the list has no such level.
Aim ApproachLevel(int number, Hand& hand);

}  // namespace Kestrune::Drive
