// Keeps the log for a test to read, and fails the test on any error line that it did not expect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace Testing {

class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    /// Before or after the fact: by the end of the test, at least one error must have held this text.
    void ExpectError(std::string fragment) { expected_.push_back(std::move(fragment)); }
    /// The errors so far, which then no longer fail the test.
    std::vector<std::string> TakeErrors();
    /// How many lines of any level have held this text.
    int Count(std::string_view fragment) const;
    bool Has(std::string_view fragment) const { return Count(fragment) > 0; }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    std::vector<std::string> expected_;
    Engine::Log::Sink sink_;
};

}  // namespace Testing
