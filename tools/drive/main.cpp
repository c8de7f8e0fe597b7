// kestrune-drive: the game without a window, played from a script or at random. See docs/driver.md.
#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>

#include "drive/driver.h"
#include "engine/core/log.h"

namespace {

using namespace Engine;
using namespace Kestrune::Drive;

// What the command line asked for. An empty `scriptPath` means no script, and 0 `monkeySeconds` no
// monkey.
struct Job {
    DriverOptions options;
    std::optional<int> level;
    std::string scriptPath;
    double monkeySeconds = 0;
};

Script ReadScript(const std::string& path) {
    if (path.empty()) return {};
    if (path != "-") return LoadScript(path);
    std::ostringstream text;
    text << std::cin.rdbuf();
    // Steps are placed as `stdin:3`, and since that name has no folder, includes are looked up
    // from the working directory.
    return ParseScript(text.str(), "stdin");
}

bool IsAbsoluteShot(const Step& step) {
    // `AtEnd` is asked first because `Rest` throws when nothing is left, which would end the
    // program before the game has started. `Rest` also takes off quotes, so a quoted path is
    // recognised.
    Words words(step.text);
    return words.Accept("shot") && !words.AtEnd() && words.Rest("a file").starts_with('/');
}

/// The number of errors that the game logged.
int Perform(Job job) {
    // Read in full before the game starts, so a bad include is reported at once.
    const Script script = ReadScript(job.scriptPath);
    if (job.scriptPath == "-" && !job.options.shotsFolder) job.options.shotsFolder = ".";
    // Captures are drawn only if some shot can be taken: any at all with a folder, or one with an
    // absolute path without it.
    job.options.game.drawsCaptures = job.options.shotsFolder || std::ranges::any_of(script, IsAbsoluteShot);

    int errors = 0;
    Ref<Driver> running;
    // Set up before the driver and dropped after it, so errors logged while the game starts up or
    // quits count as well. `running` is null at those times, and the line then has no place.
    const Log::Sink sink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) ++errors;
        if (level < Log::Level::Warning) return;
        const std::string place = running && !running->Place().empty() ? running->Place() + ": " : "";
        // On the error stream, apart from the trace, which goes to standard output by default.
        fmt::print(stderr, "{}{}: {}\n", place, level == Log::Level::Error ? "error" : "warning", line);
    });
    {
        Driver driver(job.options);
        running = driver;
        if (job.level) driver.OpenLevel(*job.level);
        driver.Run(script);
        driver.Monkey(Seconds{job.monkeySeconds});
        // Must come before the driver is destroyed, since its destructor quits the game, which may
        // still log.
        running = nullptr;
    }
    return errors;
}

/// Said of anything but a number of seconds above 0 and no longer than a run may be.
std::string ComplainOfMonkeySeconds(const std::string& text) {
    // An empty answer means accepted. The whole text has to be read, so `10s` is refused; `nan`
    // fails the comparisons and `inf` the upper limit. As 0 is refused too, a value of 0 later on
    // can only mean that the option was not given.
    double seconds = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (error == std::errc() && stop == end && seconds > 0 && seconds <= Driver::kLongestRun.count())
        return {};
    return fmt::format("expected game seconds above 0 and up to {:g}, not '{}'", Driver::kLongestRun.count(),
                       text);
}

}  // namespace

int main(int argc, char** argv) try {
    Job job;
    CLI::App commandLine("Plays Kestrune without a window. The steps are in docs/driver.md.",
                         "kestrune-drive");
    commandLine.add_option("script", job.scriptPath, "The steps to play; - for standard input")
        ->type_name("FILE");
    commandLine.add_option("--level", job.level, "First open this level from the level list");
    commandLine
        .add_option("--monkey", job.monkeySeconds,
                    "Play at random for this many game seconds, after any script")
        ->type_name("SECONDS")
        ->check(ComplainOfMonkeySeconds);
    commandLine.add_option("--seed", job.options.game.seed,
                           "Of the game's chance and the monkey's (default: 1)");
    commandLine.add_option("--shots", job.options.shotsFolder, "Take the script's shots, into this folder")
        ->type_name("DIR");
    commandLine.add_flag("--trace", job.options.trace, "Print each step and each event, with its time");
    commandLine.add_flag_callback(
        "--fair", [&] { job.options.fairness = Fairness::Required; },
        "Refuse targets in a level that are too small or under the interface");
    Kestrune::AddGameOptions(commandLine, job.options.game.options, "a new player, and nothing is kept");
    // Runs once the options are parsed. The error is one of CLI11's own, so `CLI11_PARSE` prints
    // it and returns its exit code.
    commandLine.callback([&] {
        if (job.scriptPath.empty() && job.monkeySeconds == 0)
            throw CLI::RequiredError("A script or --monkey");
    });
    CLI11_PARSE(commandLine, argc, argv);

    // A script that plays to its end still fails the process if the game logged an error on the
    // way.
    return Perform(job) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    // Failed steps end up here, as `Perform` does not catch them.
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
