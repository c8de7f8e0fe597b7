// Plays the game from a script, as a player would: no step calls game code. See docs/driver.md.
//
//     Driver driver({});
//     driver.OpenLevel(3116);
//     driver.Run("tap Items/Syringe \n await EventId_LevelComplete");
//
// A step that fails throws `StepError`, with its line and the reason. Errors that the game logs are left to
// whoever reads the log.
#pragma once

#include <iostream>
#include <optional>
#include <set>

#include "drive/aim.h"
#include "drive/hand.h"
#include "drive/headless_game.h"
#include "drive/script.h"

namespace Kestrune::Drive {

struct DriverOptions {
    GameSetup game;
    Fairness fairness = Fairness::Ignored;
    /// Without it, only shots with an absolute path are taken.
    std::optional<std::string> shotsFolder;
    bool trace = false;
    /// For the trace and for dumps.
    std::ostream* out = &std::cout;
};

class Driver final : public Engine::Object {
public:
    explicit Driver(DriverOptions options);

    HeadlessGame& Game() { return game_; }
    /// "file:line" of the step being done; empty between scripts.
    const std::string& Place() const { return place_; }
    /// The events delivered since the last pointer step or `await`.
    const std::vector<std::string>& Events() const { return events_; }

    /// The longest that a step or the monkey may play: a day of game time.
    static constexpr Engine::Seconds kLongestRun{86400};

    void Run(const Script& script);
    void Run(std::string_view text) { Run(ParseScript(text, "script")); }
    /// From the home page or the level list, by pointer.
    void OpenLevel(int number);
    void Monkey(Engine::Seconds length);

private:
    /// Answers why not, or the empty text once it holds.
    using Condition = std::function<std::string()>;
    static constexpr Engine::Seconds kPatience{60};

    void Do(const std::string& step);
    void Wait(Words& words);
    void Tap(Words& words);
    void Collect(Words& words);
    void Hold(Words& words);
    void Drag(Words& words);
    void Circle(Words& words);
    void Wheel(Words& words);
    void Key(Words& words);
    void Type(Words& words);
    void Await(Words& words);
    void Expect(Words& words);
    void Level(Words& words);
    void Restart(Words& words);
    void Date(Words& words);
    void Shot(Words& words);
    void Dump(Words& words);

    void TapNode(const std::string& path);
    void DragOnto(const std::string& path, const std::string& targetPath, Engine::Seconds length);
    std::string WhyNotHidden(const std::string& path) const;
    void NoteNames(const Engine::Node& node);

    void WaitFor(const Condition& condition, Engine::Seconds limit = kPatience);
    /// Waits until the node can be reached, and begins the gesture.
    Aim Reach(const std::string& path, Gesture gesture);
    void BeginGesture();
    void TraceStep() { Trace("step", step_); }
    void Trace(std::string_view kind, std::string_view text);

    DriverOptions options_;
    HeadlessGame game_;
    Hand hand_{game_};
    std::string place_;
    std::string step_;
    std::vector<std::string> events_;
    /// Of every node met so far, to tell a node that is gone from a misspelt one.
    std::set<std::string, std::less<>> namesSeen_;
};

}  // namespace Kestrune::Drive
