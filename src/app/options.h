// The settings that the game and the driver share, and the start of a run with them.
#pragma once

#include <string>

#include "framework/core/localize_utils.h"

namespace CLI {
class App;
}

namespace Kestrune {

/// Of the program, its data folder and its installed files.
inline constexpr const char* kProgramName = "kestrune";

struct GameOptions {
    LocalizeUtils::Language language = LocalizeUtils::Language::EN;
    std::string configUrl;
    /// Empty for the program's default.
    std::string dataDir;
};

/// Adds --language, --config-url, --data-dir and --version, and makes every complaint a single line.
void AddGameOptions(CLI::App& commandLine, GameOptions& options, const std::string& dataDirDefault);

/// Starts the game, with the desktop's SDK, in the current run.
void LaunchGame(const GameOptions& options);

}  // namespace Kestrune
