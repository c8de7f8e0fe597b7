// The whole game under test, played by the driver's steps. For the test programs that link the driver.
//
//     Testing::GameUnderTest game;
//     ASSERT_TRUE(game.Play("tap BtnShop \n expect UIShopPage shown"));
#pragma once

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "support/captured_log.h"
#include "support/fakes.h"

namespace Testing {

class GameUnderTest {
public:
    /// Nothing has been loaded until the first step, so `files` can still be changed.
    explicit GameUnderTest(Kestrune::Drive::DriverOptions options = {})
        : driver(WithFakes(std::move(options))) {}

    CapturedLog log;
    LayeredAssets files;
    RecordingSpeakers speakers;
    /// Takes the requests, if the options name a configuration server.
    ScriptedHttp http;
    Kestrune::Drive::Driver driver;

    /// A failure carries the line and the reason.
    [[nodiscard]] testing::AssertionResult Play(std::string_view script) {
        try {
            driver.Run(script);
            return testing::AssertionSuccess();
        } catch (const Kestrune::Drive::StepError& error) {
            return testing::AssertionFailure() << error.what();
        }
    }

private:
    Kestrune::Drive::DriverOptions WithFakes(Kestrune::Drive::DriverOptions options) {
        options.game.assets = &files;
        options.game.speakers = &speakers;
        options.game.http = &http;
        return options;
    }
};

}  // namespace Testing
