// Play at random, to find what no script thought of.
#pragma once

#include <functional>
#include <string>

#include "drive/headless_game.h"

namespace Kestrune::Drive {

/// Taps, holds, drags and scrolls, mostly on things that can be hit. `report` is told of each act beforehand.
void RunMonkey(HeadlessGame& game, Engine::Seconds length, std::uint64_t seed,
               const std::function<void(const std::string&)>& report);

}  // namespace Kestrune::Drive
