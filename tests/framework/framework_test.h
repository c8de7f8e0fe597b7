// The fixture of the framework's tests: a run, an owner for callbacks, and a trail of what happened.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_run.h"

namespace Kestrune {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

struct FrameworkTest : testing::Test, Testing::TestRun {
    Object owner;
    std::vector<std::string> trail;

    /// A function that adds `entry` to the trail.
    auto Note(std::string entry) {
        return [this, entry = std::move(entry)] { trail.push_back(entry); };
    }
    std::vector<std::string> TakeTrail() { return std::exchange(trail, {}); }
};

}  // namespace Kestrune
