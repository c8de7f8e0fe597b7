// A small sheet index for tests of things that are placed where they were drawn.
#pragma once

#include <gmock/gmock.h>

#include "support/test_run.h"

namespace Testing {

/// Has the sheet "room": "door" drawn around (240, 140) in world units and "knob" around (280, 130).
struct DrawnSheetTest : testing::Test, TestRun {
    DrawnSheetTest() {
        files.Put("room.sheet.json", R"({"size": [1920, 1080], "pictures": {
            "door": {"file": "door.png", "rect": [1100, 200, 200, 400]},
            "knob": {"file": "knob.png", "rect": [1230, 400, 20, 20]}}})");
    }
};

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "which is (" << arg.x << ", " << arg.y << ")";
    return (arg - Engine::Vec2{x, y}).Length() < 0.01F;
}

}  // namespace Testing
