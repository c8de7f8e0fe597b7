/*
 * Hands each line to the innermost sink, or to a coloured stderr console when there is none.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace Engine::Log {
namespace {

Sink* innermostSink = nullptr;

spdlog::logger MakeConsole() {
    spdlog::logger console("kestrune", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console.set_pattern("%^%l%$: %v");
    return console;
}

spdlog::level::level_enum ConsoleLevel(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}

}  // namespace

// Links the current sink as the outer one and takes its place. The destructor puts that one back,
// so sinks must end in reverse order of creation.
Sink::Sink(Handler handler) : handler_(std::move(handler)), outer_(std::exchange(innermostSink, this)) {}

Sink::~Sink() {
    innermostSink = outer_;
}

void Write(Level level, std::string_view line) {
    if (innermostSink != nullptr) return innermostSink->handler_(level, line);
    // Built on the first line that no sink takes. The logger's default level, info, drops Debug
    // lines.
    static spdlog::logger console = MakeConsole();
    console.log(ConsoleLevel(level), line);
}

}  // namespace Engine::Log
