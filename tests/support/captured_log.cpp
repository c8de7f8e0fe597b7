/*
 * Sorts the engine's log lines as they arrive and settles the errors against the expected
 * fragments when the object is destroyed.
 */
#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace Testing {
namespace {

bool Holds(std::string_view line, std::string_view fragment) {
    return line.find(fragment) != std::string_view::npos;
}

}  // namespace

// The sink is the last member, so the lists it writes to exist before it and outlive it.
CapturedLog::CapturedLog()
    : sink_([this](Engine::Log::Level level, std::string_view line) {
          lines_.emplace_back(line);
          if (level == Engine::Log::Level::Error) errors_.emplace_back(line);
      }) {}

// Checked both ways by substring, so one fragment can account for several errors.
CapturedLog::~CapturedLog() {
    for (const std::string& fragment : expected_) {
        if (std::ranges::none_of(errors_, [&](const auto& error) { return Holds(error, fragment); })) {
            ADD_FAILURE() << "No error was logged with: " << fragment;
        }
    }
    for (const std::string& error : errors_) {
        if (std::ranges::none_of(expected_, [&](const auto& fragment) { return Holds(error, fragment); })) {
            ADD_FAILURE() << "Unexpected error: " << error;
        }
    }
}

// Taken errors can no longer satisfy an ExpectError either, because the destructor sees only those
// logged later.
std::vector<std::string> CapturedLog::TakeErrors() {
    return std::exchange(errors_, {});
}

int CapturedLog::Count(std::string_view fragment) const {
    return static_cast<int>(
        std::ranges::count_if(lines_, [&](const auto& line) { return Holds(line, fragment); }));
}

}  // namespace Testing
