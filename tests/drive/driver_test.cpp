// The driver's steps, on small scenes of their own.
#include <gmock/gmock.h>

#include <sstream>

#include "drive/inspect.h"
#include "engine/platform/pictures.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "framework/core/pub_sub_manager.h"
#include "support/game_under_test.h"
#include "support/temporary_folder.h"

namespace Kestrune::Drive {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

/// Moves by the pointer's own steps, whatever the scale above it.
struct Carried final : Component, DragHandler {
    void OnDrag(const PointerEvent& event) override {
        GetNode().anchoredPosition += event.delta;
        steps.push_back(event.delta);
        pointer = event.position;
    }
    std::vector<Vec2> steps;
    Vec2 pointer;
};
REGISTER_COMPONENT(Carried);

/// Publishes its node's name.
struct Bell final : Component, PressHandler {
    void OnPointerClick(const PointerEvent& /*event*/) override { Publish(GetNode().Name()); }
};
REGISTER_COMPONENT(Bell);

struct Pump final : Component {
    void Update() override { PubSubManager::instance().Update(); }
};

// `options` is read when Start builds the driver, so a test sets the trace, seed, fairness or
// shots folder first and then calls Start. Scripts run after one Start carry on in the same game.
struct DriverTest : testing::Test {
    Testing::CapturedLog log;
    Testing::LayeredAssets files;
    std::ostringstream out;
    DriverOptions options{.game = {.assets = &files}, .out = &out};
    std::unique_ptr<Driver> driver;

    void Start(const std::string& scene) {
        // Ends the old game before the next is made. Assigning alone would build the new driver
        // while the old one still lived.
        driver.reset();
        files.Put("scene.yaml", scene);
        options.game.launch = [](const GameOptions&) {
            Runtime::Current().GetAssets().Load<Template>("scene")->Instantiate()->Add<Pump>();
        };
        driver = std::make_unique<Driver>(options);
    }

    /// Empty if it all goes well.
    std::string FailureOf(std::string_view script) {
        // Only a StepError becomes text. Another kind of exception passes through and fails the
        // test.
        try {
            driver->Run(script);
            return {};
        } catch (const StepError& error) {
            return error.what();
        }
    }

    static Ref<Node> At(std::string_view path) { return FindNodes(path).at(0); }
};

// The inactive Old is passed over for the key under New. That key spans x -50..50 and Cloth, which
// lies over it, x -40..60, so only the strip from -50 to -40 is left to tap.
TEST_F(DriverTest, TapsTheActiveMatchWhereItIsNotCovered) {
    options.trace = true;
    Start(R"(
/Old: {active: false, /Items: {/Old key: {size: [100, 100], Image: {}, Bell: {}}}}
/New: {/Items: {/Old key: {size: [100, 100], Image: {}, Bell: {}}, /Cup: {at: [300, 0], size: [9, 9], Image: {}, Bell: {}}}}
/Cloth: {at: [10, 0], size: [100, 200], Image: {}}
)");
    EXPECT_EQ(FailureOf("wait 1  # a comment\n\ntap \"Old key\" x2\ncollect Cup, Old key\nawait \"Old key\""),
              "");
    // A tap takes two ticks of a sixtieth of a second, so the first runs from 1.000 to 1.033. `x2`
    // and `collect` are traced as one step for each tap, and the last await passes at once because
    // the event of the last tap still counts.
    EXPECT_EQ(out.str(),
              "0.000 step wait 1\n"
              "1.000 step tap \"Old key\" x2\n1.033 event Old key\n1.033 step tap \"Old key\" x2\n1.067 "
              "event Old key\n"
              "1.067 step tap Items/Cup\n1.100 event Cup\n1.100 step tap Items/Old key\n1.133 event Old key\n"
              "1.133 step await \"Old key\"\n");
}

TEST_F(DriverTest, WaitsForANodeToSlideInAndStillLandsTheClick) {
    Start("/Door: {at: [-3000, 0], size: [20, 20], Image: {}, Bell: {}}");
    // With the default ease the door crosses the screen, x -960..960, from about 0.19 s to 0.42 s.
    // It moves over 100 units a tick there and is only 20 wide, so a pointer left where it was a
    // tick ago misses it.
    At("Door")->TweenAnchoredX(3000, 1s);
    EXPECT_EQ(FailureOf("tap Door\nawait Door within 0"), "");
}

// In the first script the second await fails because the one before it used up the event. In the
// second, the tap on empty space at 500 0 discards the door's event.
TEST_F(DriverTest, AwaitsOnlyWhatCameSinceTheLastPointerStepOrAwait) {
    Start("/Door: {size: [20, 20], Image: {}, Bell: {}}");
    EXPECT_THAT(FailureOf("tap Door\nawait Door\nawait Door within 1"), HasSubstr("script:3"));
    EXPECT_THAT(FailureOf("tap Door\ntap at 500 0\nawait Door within 1"), HasSubstr("script:3"));
}

TEST_F(DriverTest, SaysWhyAStepFails) {
    const std::pair<const char*, const char*> cases[]{
        {"wait 1\njump Door", "script:2: jump Door: there is no such step"},
        {"wait soon", "expected seconds, not 'soon'"},
        {"tap Old key", "unexpected 'key'"},
        {"tap oor", "no node's path ends in oor"},
        {"tap Cellar/Bat", "scene/Cellar holds Rat"},
        {"tap Attic/Rat", "there is scene/Cellar/Rat"},
        {"tap Rat", "is under the inactive scene/Cellar"},
        {"tap Far", "is off screen, at x 1950..2050"},
        {"tap Door", "is covered by scene/Cloth"},
        {"tap Locked", "is not interactable"},
        {"tap Dark", "has its graphic disabled"},
        {"drag Stuck by 50 0", "has its drag handler disabled"},
        {"drag Cloth to 50 0", "got no further than 0 0"},
        {"expect Dark shown", "has its graphic disabled"},
        {"expect Door hidden", "scene/Door is shown"},
        {"expect Dor hidden", "no node's path ends in Dor"},
        {"expect Sign says Room 1", "says \"Room 13\""},
        {"date 2025-02-30", "is not a date"},
        {"include absent.steps", "script:1: include absent.steps: cannot read"},
    };
    for (const auto& [script, reason] : cases) {
        Start(R"(
/Cellar: {active: false, /Rat: {}}
/Far: {at: [2000, 0], size: [100, 100], Image: {}}
/Door: {size: [100, 100], Image: {}, Bell: {}}
/Cloth: {size: [200, 200], Image: {}}
/Locked: {at: [300, 0], size: [100, 100], Image: {}, Button: {interactable: false}}
/Dark: {at: [500, 0], size: [100, 100], Image: {enabled: false}}
/Stuck: {at: [700, 0], size: [100, 100], Image: {}, Carried: {enabled: false}}
/Sign: {at: [0, 400], size: [100, 100], Text: {text: Room 13}}
)");
        EXPECT_THAT(FailureOf(script), HasSubstr(reason));
    }
    // Still in the last case's scene. The whole text has to match: `Room 1` failed above although
    // `Room 13` contains it.
    EXPECT_EQ(FailureOf("expect Sign says Room 13\nexpect Dark hidden\nexpect Door shown"), "");
    // A destroyed node counts as hidden, while `Dor`, which matched nothing at any time, is an
    // error.
    At("Door")->Destroy();
    EXPECT_EQ(FailureOf("expect Door hidden"), "");
}

TEST_F(DriverTest, HoldsOnlyALevelsSceneToTheRulesOfTheScreen) {
    const std::string scene = R"(
/Scene:
  /Obj_shield: {}
  /Pin: {size: [60, 300], Image: {}}
  /Padded: {at: [200, 0], size: [10, 10], Image: {minHitSize: [70, 70]}}
  /Edge: {at: [800, 0], size: [200, 200], Image: {}}
  /Wide: {at: [800, 300], size: [400, 100], Image: {}}
/Hint: {at: [-900, 0], size: [40, 40], Image: {}}
)";
    Start(scene);
    EXPECT_EQ(FailureOf("tap Pin\ntap Edge"), "");
    options.fairness = Fairness::Required;
    Start(scene);
    // Padded is drawn 10 wide but its hit size is 70, Wide reaches in to x 600, and the 40 x 40
    // Hint lies outside Scene, so these three pass. Pin fails on its width of 60, and Edge for
    // where it lies, 700..900.
    EXPECT_EQ(FailureOf("tap Padded\ntap Wide\ntap Hint"), "");
    EXPECT_THAT(FailureOf("tap Pin"), HasSubstr("is unfair: it is 60 x 300"));
    EXPECT_THAT(FailureOf("drag Edge by 50 0"), HasSubstr("is unfair: it lies at x 700..900"));
}

TEST_F(DriverTest, DragsToAnAnchoredPositionAtAnyScale) {
    for (const char* scale : {"0.5", "1", "2.5"}) {
        Start(fmt::format("/Room: {{scale: {}, /Knife: {{size: [100, 100], Image: {{}}, Carried: {{}}}}}}",
                          scale));
        // The second goal is 3 units from the first and is reached from there, which tries a very
        // short drag after a long one.
        for (const Vec2 goal : {Vec2{-230, -110}, Vec2{-227, -110}}) {
            EXPECT_EQ(FailureOf(fmt::format("drag Knife to {} {}", goal.x, goal.y)), "") << scale;
            EXPECT_LT((At("Knife")->anchoredPosition - goal).Length(), 1) << scale;
        }
    }
}

TEST_F(DriverTest, FlicksCarriesAndTurns) {
    Start("/Knife: {size: [100, 100], Image: {}, Carried: {}}\n/Rope: {at: [-400, 100], size: [50, 50]}");
    Carried& knife = At("Knife")->Get<Carried>();
    EXPECT_EQ(FailureOf("drag Knife by 0 240"), "");
    EXPECT_THAT(knife.steps, ElementsAre(Vec2(0, 120), Vec2(0, 120)));
    EXPECT_EQ(FailureOf("drag Knife onto Rope"), "");
    EXPECT_LT((At("Knife")->anchoredPosition - Vec2{-400, 100}).Length(), 1);
    EXPECT_EQ(FailureOf("circle Knife 90"), "");
    // A quarter turn leaves the pointer 35 units straight above where the knife was dropped.
    EXPECT_LT((knife.pointer - Vec2{-400, 135}).Length(), 3);
}

TEST_F(DriverTest, FailsOnceInputHasStayedBlocked) {
    Start("{}");
    EventSystem::Current().SetEnabled(false);
    // The blocked time adds up across scripts: 29.9 s is still accepted, and 0.2 s more makes 30.1
    // and fails.
    EXPECT_EQ(FailureOf("wait 29.9"), "");
    EXPECT_THAT(FailureOf("wait 0.2"), HasSubstr("input has been blocked"));
}

TEST_F(DriverTest, RestartsOnWhatWasSavedAtTheDateGiven) {
    Start("/Door: {}");
    Runtime::Current().GetPlatform().preferences.SetInt("level", 4);
    At("Door")->Hide();
    EXPECT_EQ(FailureOf("date 2030-01-02 03:04\nrestart\nexpect Door shown within 0\nwait 60"), "");
    // Fetched after the script, since the restart may have replaced what was current before. The
    // clock reads 03:05 because only the `wait 60` moved it on from 03:04.
    const Platform& platform = Runtime::Current().GetPlatform();
    EXPECT_EQ(platform.preferences.GetInt("level"), 4);
    EXPECT_EQ(platform.system.Now(), std::chrono::sys_days{2030y / 1 / 2} + 3h + 5min);
}

TEST_F(DriverTest, IncludesFromBesideTheScriptAndTakesShotsOnlyWhenAsked) {
    const Testing::TemporaryFolder folder;
    const auto path = [&](const char* name) { return folder.Path() + "/" + name; };
    SystemDisk().Write(path("main.play"), "include parts/look.steps");
    SystemDisk().Write(path("parts/look.steps"), "shot red");
    SystemDisk().Write(path("loop.play"), "include loop.play");
    // A file that includes itself is refused while loading, before a driver has been started.
    EXPECT_THROW(LoadScript(path("loop.play")), StepError);

    Start("Image: {color: '#ff0000'}");
    driver->Run(LoadScript(path("main.play")));
    EXPECT_FALSE(SystemDisk().Exists("red.png"));
    options.shotsFolder = path("shots");
    Start("Image: {color: '#ff0000'}");
    driver->Run(LoadScript(path("main.play")));
    const Pixels shot = DecodePicture(SystemDisk().Read(path("shots/red.png")), 1920).value();
    EXPECT_EQ(shot.height, 1080);
    // The last four bytes are the bottom right pixel, so the red reaches the edge of the picture.
    EXPECT_THAT(std::vector(shot.rgba.end() - 4, shot.rgba.end()), ElementsAre(255, 0, 0, 255));
}

TEST_F(DriverTest, TheMonkeyFindsSmallControlsAndRepeatsItselfBySeed) {
    options.trace = true;
    const auto traceFor = [&](std::uint64_t seed) {
        options.game.seed = seed;
        out.str("");
        Start("/Wall: {Image: {}}\n/Pin: {at: [300, 200], size: [5, 5], Image: {}, Bell: {}}");
        driver->Monkey(10s);
        return out.str();
    };
    // Pin covers 25 of the screen's 2,073,600 square units, so presses at random points would
    // hardly find it in ten seconds.
    EXPECT_THAT(traceFor(1), HasSubstr("event Pin"));
    EXPECT_EQ(traceFor(1), traceFor(1));
    EXPECT_NE(traceFor(1), traceFor(2));
}

}  // namespace
}  // namespace Kestrune::Drive
