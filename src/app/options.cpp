/*
 * Declares the command-line options, checks their values as they are parsed, and passes the result
 * on to the game. AddGameOptions ties each option to a field of GameOptions, which LaunchGame
 * later reads, so parsing has to come between the two. An option left out keeps the field's
 * default.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "services/desktop/desktop_sdk.h"
#include "services/start_game.h"

namespace Kestrune {
namespace {

using LocalizeUtils::Language;

// The keys are also the values that --language accepts, so the lookup with at() cannot miss once
// the check has passed.
const std::map<std::string, Language> kLanguages{{"zh", Language::ZH},
                                                 {"tw", Language::TW},
                                                 {"en", Language::EN},
                                                 {"jp", Language::JP},
                                                 {"kr", Language::KR}};

// CLI11 takes an empty string to mean that the value is valid. The match is case-sensitive, and an
// empty URL is refused too.
std::string ComplainOfUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://")
               ? ""
               : "it must start with http:// or https://";
}

}  // namespace

// The parser keeps references to the fields of options, which must therefore live until parsing is
// over. The default folder is used just for the help text.
void AddGameOptions(CLI::App& commandLine, GameOptions& options, const std::string& dataDirDefault) {
    commandLine.set_version_flag("--version",
                                 fmt::format("{} {}", commandLine.get_name(), Engine::Runtime::Version()));
    commandLine.failure_message([](const CLI::App* program, const CLI::Error& error) {
        return fmt::format("{}: {} (see --help)\n", program->get_name(), error.what());
    });
    commandLine
        .add_option_function<std::string>(
            "--language", [&options](const std::string& code) { options.language = kLanguages.at(code); },
            "The language of titles and messages (default: en)")
        ->check(CLI::IsMember(kLanguages));
    commandLine
        .add_option("--config-url", options.configUrl,
                    "The remote configuration server (default: no network use)")
        ->type_name("URL")
        ->check(ComplainOfUrl);
    commandLine
        .add_option("--data-dir", options.dataDir, "Where progress is kept (default: " + dataDirDefault + ")")
        ->type_name("DIR")
        ->check([](const std::string& folder) {
            // An empty dataDir means the default folder, so an empty path given by mistake would
            // otherwise be taken for no choice at all.
            return folder.empty() ? "expected a folder, not an empty path" : "";
        });
}

void LaunchGame(const GameOptions& options) {
    StartGame({.language = options.language,
               .configUrl = options.configUrl,
               .sdk = std::make_shared<DesktopSdk>()});
}

}  // namespace Kestrune
