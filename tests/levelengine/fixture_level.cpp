/*
 * Writes the files of a game with a single level and gives the tests the means to play it. The
 * constructor puts the config tables and picture sheets, and `PutStory` or `PutPuppets` adds the
 * layout, which has to be there before the level is opened. The story's scenes run the three
 * scripts defined here, while puppet scenes leave every move to the test. The waiting helpers tick
 * the game themselves, and events are recorded from construction on so that they can be counted
 * afterwards.
 */
#include "fixture_level.h"

#include <nlohmann/json.hpp>

#include "drive/inspect.h"
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

// The keys that carry the titles, `Boathouse`, `Attic` and `Shore`, name the components registered
// below, so a rename has to touch both. Hidden clues appear only when a script reveals them.
constexpr std::string_view kStory = R"(
use: levels/shared/level
scenes:
  One:
    sheet: ./one
    Boathouse: {title: The Boathouse, des: "Nobody rows back.", answer: "Cut the rope.", failDes: "It heard you."}
    lines: ["Somebody knocks.", "Too late."]
    endings:
      Fail: {}
    choosers:
      ChooseWindow: {prompt: "Do you answer?", win: Keep still, fail: Call out, winSide: right}
    closeUps:
      Diary: {art: thing, text: "I did not answer."}
    clues:
      Oar: {box: [300, 200, 20, 20], icon: thing, label: Broken oar, remark: ["Bitten through.", "From below."]}
      Lantern: {art: thing, place: [600, 300], label: Lantern, hidden: true}
      Page: {box: [800, 200, 100, 100], icon: thing, label: Page, hidden: true}
    props:
      Knife: {art: thing, place: [400, 500], origin: {at: [1200, 400], reads: [-230, -210]}}
      Book: {use: levels/shared/button, box: [800, 200, 100, 100], onClick: [{call: PictureWindow.OnShow, on: ^Diary}]}
      QiPao: {use: levels/shared/bubble, place: [1000, 300]}
  Two:
    sheet: ./one
    Attic: {title: The Attic}
    images:
      Trunk: {art: thing, place: [400, 400]}
      Mirror: {use: levels/shared/button, box: [800, 400, 100, 100], onClick: [{call: SceneWindow.Open, on: ^Glass}]}
      Moth: {/Up: {}, /Level: {}, /Down: {}}
    clues:
      Doll: {art: thing, place: [600, 300], label: Doll, hidden: true}
    windows:
      Glass:
        art: thing
        clues:
          Face: {art: thing, noticed: true, label: A face}
  Three:
    sheet: ./one
    Shore: {title: The Shore}
)";

// Tests address these clues by index as well as by name, so their order matters: Key is 0, Coat 1
// and Ring 2.
constexpr std::string_view kPuppet = R"(
sheet: levels/9001/one
use: levels/shared/scene
Puppet: {}
lines: ["Somebody knocks."]
clues:
  Key: {art: thing, place: [400, 300], label: Key, remark: "Cold."}
  Coat: {art: thing, place: [600, 300], label: Coat}
  Ring: {art: thing, place: [800, 300], label: Ring, hidden: true}
props:
  Cloth: {art: thing, place: [960, 540]}
  QiPao: {use: levels/shared/bubble, place: [1000, 300]}
choosers:
  ChooseWindow: {}
endings:
  Fail: {}
)";

// The knife brings out the Lantern and the diary leads to the Page; once all clues are collected
// the player has to choose. One button wins, the other fails with a scare, and a revival returns
// to the choice instead of the start.
class Boathouse final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        // The last clue must lead to the question in `CheckCondition`, not straight to the end of
        // the scene.
        isAutoEnd = false;
        // The area is in the coordinates the knife reads at its drop: -230, -210 lies inside,
        // while -170, -210 misses because x ends at -180.
        OnDrop("Knife", {.x = {-280, -180}, .y = {-240, -180}}, &Boathouse::CutRope);
        WireCloseUp("Diary", "Page");
        WireChooser([this] { Win(); }, &Boathouse::CallOut);
        WireScare();
        bubble_ = WireBubble();
    }
    void OnFinishDes() override {
        StartMusic("bgm4");
        bubble_->ShowDialogue(Line(0).words, {.isOBO = true});
    }
    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }
    void Restore() override { RestoreChoice(); }

    void CutRope() {
        // The Lantern comes only after the half second of fading, so a script has to wait for it.
        Fade("Knife", 0, 0.5s).Then(this, [this] { Reveal("Lantern"); });
    }
    void CallOut() {
        Hide(chooser);
        Say(1);
        FailWithScare(2s);
    }

    Ref<NQiPaoWindow> bubble_;
};
REGISTER_COMPONENT(Boathouse);

class Attic final : public RoomScene {
    void Init() override {
        RoomScene::Init();
        // Doll and the Face inside the zoom window; the scene's own `clues` list holds just one of
        // them.
        itemsCount = 2;
        WireWindow("Glass");
        PlayFrames("Moth", 0.5s, 1s);
        OnTap("Trunk", [this] {
            // Two taps must fall within the tap window. After a pause of 2.2 s a tap counts as the
            // first again, and only the next one reveals Doll, the clue at index 0.
            if (taps_.Tap() > 1) Reveal(0);
        });
    }
    void OnUpdate() override { taps_.Update(); }

    TapWindow taps_;
};
REGISTER_COMPONENT(Attic);

// Has nothing to collect: it wins by itself when the zoom ends, and so completes the level.
class Shore final : public StoryScene {
    void OnFinishDes() override {
        Zoom(2, {300, 200}, 1s).Then(this, [this] { Win(); });
    }
};
REGISTER_COMPONENT(Shore);

}  // namespace

REGISTER_COMPONENT(Puppet);

FixtureLevel::FixtureLevel() : GameUnderTest({.game = {.display = &display}}) {
    const Json row{
        {"id", 1},     {"packId", 10001},    {"prefabPath", "9001"},   {"imagePath", "9001"},
        {"time", 300}, {"des", "Row title"}, {"tipsInfo", "Row hint"}, {"answerInfo", "Row answer"}};
    // The same row goes into four tables, whose file and key share the suffix: "2" gives
    // Game_Level2Cfg.json with the key game_level2.
    for (const std::string order : {"", "2", "3", "4"}) {
        files.Put("config/Game_Level" + order + "Cfg.json", Json{{"game_level" + order, {row}}}.dump());
    }
    files.Put("config/Game_PackCfg.json", R"({"game_pack": [{"id": 10001, "levelCount": 1}]})");

    // Borrows the image file of a shared picture, so the level needs none of its own; the pictures
    // are just different rectangles of it.
    const Json file =
        Json::parse(*files.Read("levels/shared/interface.sheet.json"))["pictures"]["dark"]["file"];
    const Json whole{{"file", file}, {"rect", {0, 0, 1920, 1080}}};
    const Json thing{{"file", file}, {"rect", {900, 500, 120, 80}}};
    const Json sheet{
        {"size", {1920, 1080}},
        {"pictures", {{"backdrop", whole}, {"light", whole}, {"picture", whole}, {"thing", thing}}}};
    files.Put("levels/9001/one.sheet.json", sheet.dump());
    files.Put("levels/9001/cover.sheet.json", sheet.dump());

    driver.Game().onEvent.Add(this, [this](std::string_view event) { events_.emplace_back(event); });
}

void FixtureLevel::PutStory() {
    files.Put("levels/9001/level.yaml", std::string(kStory));
}

void FixtureLevel::PutPuppets(std::string_view first, std::string_view host) {
    files.Put("levels/9001/puppet.yaml", std::string(kPuppet));
    // With both defaults this gives "One: {use: ./puppet, }"; YAML allows the comma that an empty
    // `first` leaves behind. Scene "Two" gets none of the extra keys.
    files.Put("levels/9001/level.yaml",
              fmt::format("{{use: levels/shared/level, GameLevel4001: {}, "
                          "scenes: {{One: {{use: ./puppet, {}}}, Two: {{use: ./puppet}}}}}}",
                          host, first));
}

// Works with puppet layouts only, since it waits for the flag that `Puppet` sets at the end of its
// intro. The current scene is tested first because there is none until the level has built one.
Puppet& FixtureLevel::Start() {
    driver.OpenLevel(9001);
    SecondsUntil([] { return GameLevel4001::curActiveScene() && Scene().isPlaying; });
    return Scene();
}

Puppet& FixtureLevel::Scene() {
    return GameLevel4001::curActiveScene().As<Puppet>();
}

// Takes the first match, and `at` throws when there is none.
Ref<Node> FixtureLevel::Find(std::string_view path) {
    return Drive::FindNodes(path).at(0);
}

void FixtureLevel::Pass(Seconds length) {
    driver.Run(fmt::format("wait {}", length.count()));
}

// The condition is tested before the first tick, so one that already holds gives 0. Time is
// counted in whole ticks, which is why callers compare with a tolerance.
double FixtureLevel::SecondsUntil(const std::function<bool()>& condition) {
    Seconds passed{};
    for (; !condition(); passed += Engine::kTick) {
        if (passed > 20s) throw Engine::Error("it never happened");
        driver.Game().Tick();
    }
    return passed.count();
}

int FixtureLevel::Count(std::string_view event) const {
    return static_cast<int>(std::ranges::count(events_, event));
}

int FixtureLevel::TimesPlayed(std::string_view sound) const {
    // The extension is added here, so callers pass the path without it.
    return static_cast<int>(std::ranges::count(speakers.PlayedFiles(), fmt::format("{}.ogg", sound)));
}

}  // namespace Kestrune
