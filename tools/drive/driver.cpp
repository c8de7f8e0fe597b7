/*
 * Carries out the text steps of a script on a running game and stops at the first that fails,
 * naming its place. Do finds the member for the verb, which reads its words and then acts, often
 * after WaitFor has ticked the game until a condition gives no more reason to wait. The events
 * kept in events_ are those since the last gesture or restart, less those an await has used up, so
 * BeginGesture must come just before the pointer acts. The names kept in namesSeen_ outlast the
 * nodes, which lets a step tell a node that has gone from one that never was.
 */
#include "drive/driver.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>

#include "drive/inspect.h"
#include "drive/level_list.h"
#include "drive/monkey.h"
#include "engine/platform/pictures.h"
#include "engine/platform/window.h"
#include "engine/ui/event_system.h"
#include "framework/core/event_ids.h"

namespace Kestrune::Drive {

using namespace Engine;

namespace {

constexpr Seconds kCarryLength = 0.3s;
/// Pixels a frame, at least: a brisk flick, so that each step of it counts as a swipe.
constexpr float kSwipeSpeed = 100;
constexpr Seconds kAwaitLimit = 600s;
constexpr int kMostTaps = 100;

Vec2 ReadPoint(Words& words) {
    const float x = words.Number("an x");
    return {x, words.Number("a y")};
}

Seconds ReadSeconds(Words& words) {
    // The copy still stands before the number, so that the message can quote the word as it was
    // written.
    Words peek = words;
    const Seconds length{words.Number("seconds")};
    if (length < 0s || length > Driver::kLongestRun) {
        throw StepError(fmt::format("expected seconds from 0 to {:g}, not '{}'", Driver::kLongestRun.count(),
                                    peek.Next("seconds")));
    }
    return length;
}

/// The end of a step that may close with "`keyword` SECONDS".
Seconds ReadLastSeconds(Words& words, std::string_view keyword, Seconds fallback) {
    const Seconds length = words.Accept(keyword) ? ReadSeconds(words) : fallback;
    words.ExpectEnd();
    return length;
}

/// The end of a step that may close with "x3".
int ReadLastCount(Words& words) {
    if (words.AtEnd()) return 1;
    // Read from a copy, so that a word without the x is still there for ExpectEnd to refuse. After
    // the x the whole word must be a number: x3 gives 3, while x, x3a, x0 and x101 are errors.
    const std::string word = Words(words).Next("a count");
    if (!word.starts_with('x')) words.ExpectEnd();
    int count = 0;
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data() + 1, end, count);
    if (error != std::errc() || stop != end || count < 1 || count > kMostTaps)
        throw StepError(fmt::format("expected a count from x1 to x{}, not '{}'", kMostTaps, word));
    words.Accept(word);
    words.ExpectEnd();
    return count;
}

// A node also moves when anything above it is tweening. The empty parent of the topmost node ends
// the walk.
bool IsMoving(const Ref<Node>& node) {
    return node && (node->IsTweening() || IsMoving(node->Parent()));
}

/// So that "1" is not found in "10".
bool HoldsWords(std::string_view text, std::string_view words) {
    // A place is inside a word when it has a letter or digit on both sides. For "1" in "10" the
    // end of the match lies between two digits, so it is passed over and the search goes on from
    // the next character: "10 1" does hold "1". The cast is needed because isalnum is undefined
    // for negative values.
    const auto isInsideWord = [&](std::size_t at) {
        const auto isLetter = [&](std::size_t index) {
            return std::isalnum(static_cast<unsigned char>(text[index])) != 0;
        };
        return at > 0 && at < text.size() && isLetter(at - 1) && isLetter(at);
    };
    for (std::size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1)) {
        if (!isInsideWord(at) && !isInsideWord(at + words.size())) return true;
    }
    return false;
}

/// Empty if `whyNot` is empty for any node with this path; otherwise its answer for the likeliest.
std::string WhyNone(const std::string& path, const std::function<std::string(const Node&)>& whyNot) {
    const Nodes nodes = FindNodes(path);
    if (nodes.empty()) return DescribeMissing(path);
    // One node that satisfies is enough, even if others with the same path do not.
    if (std::ranges::any_of(nodes, [&](const Ref<Node>& node) { return whyNot(*node).empty(); })) return {};
    return ShortPath(*nodes.front()) + ' ' + whyNot(*nodes.front());
}

// Each text is searched by itself, so words spread over two texts are not found.
std::string WhyNotSaying(const Node& node, const std::string& words) {
    if (!node.IsActiveInHierarchy()) return WhyInactive(node);
    const std::vector<std::string> texts = TextsOf(node);
    if (std::ranges::any_of(texts, [&](const auto& text) { return HoldsWords(text, words); })) return {};
    return texts.empty() ? "has no text" : fmt::format("says \"{}\"", fmt::join(texts, "\", \""));
}

}  // namespace

Driver::Driver(DriverOptions options) : options_(std::move(options)), game_(options_.game) {
    // Events are kept in the order they come, repeats included, because Await uses them up in that
    // order.
    game_.onEvent.Add(this, [this](std::string_view id) {
        events_.emplace_back(id);
        Trace("event", id);
    });
}

void Driver::Run(const Script& script) {
    for (const Step& step : script) {
        place_ = step.place;
        try {
            Do(step.text);
        } catch (const std::exception& error) {
            // The exchange empties place_ while building the message, so no place is left behind
            // by a failed step.
            throw StepError(fmt::format("{}: {}: {}", std::exchange(place_, {}), step.text, error.what()));
        }
    }
    place_.clear();
}

void Driver::OpenLevel(int number) {
    // Run as a script of one step, so that a failure reads like any other: "--level: level 3: "
    // and the reason.
    Run(Script{{fmt::format("level {}", number), "--level"}});
}

void Driver::Monkey(Seconds length) {
    RunMonkey(game_, length, options_.game.seed, [this](const std::string& act) { Trace("step", act); });
}

void Driver::Do(const std::string& step) {
    static const std::map<std::string, void (Driver::*)(Words&)> kVerbs{
        {"await", &Driver::Await},   {"circle", &Driver::Circle},   {"collect", &Driver::Collect},
        {"date", &Driver::Date},     {"drag", &Driver::Drag},       {"dump", &Driver::Dump},
        {"expect", &Driver::Expect}, {"hold", &Driver::Hold},       {"key", &Driver::Key},
        {"level", &Driver::Level},   {"restart", &Driver::Restart}, {"shot", &Driver::Shot},
        {"tap", &Driver::Tap},       {"type", &Driver::Type},       {"wait", &Driver::Wait},
        {"wheel", &Driver::Wheel},
    };
    Words words(step);
    const auto verb = kVerbs.find(words.Next("a step"));
    if (verb == kVerbs.end()) throw StepError("there is no such step (see docs/driver.md)");
    step_ = step;
    (this->*verb->second)(words);
    // Notes also what the step itself brought up, so that a later "hidden" knows the name even if
    // the node is gone by then.
    NoteNames(game_.GetRuntime().Root());
}

void Driver::Wait(Words& words) {
    const Seconds length = ReadSeconds(words);
    words.ExpectEnd();
    TraceStep();
    hand_.Wait(length);
}

void Driver::Tap(Words& words) {
    if (!words.Accept("at")) {
        const std::string path = words.Next("a node");
        // The count is read before the first tap, so a bad one fails with nothing tapped. Each tap
        // aims anew, since the one before may have moved the node or covered it.
        for (int count = ReadLastCount(words); count > 0; --count) TapNode(path);
        return;
    }
    const Vec2 point = ReadPoint(words);
    if (!kScreenRect.Contains(point)) throw StepError("the screen is " + Drive::Describe(kScreenRect));
    for (int count = ReadLastCount(words); count > 0; --count) {
        // With no node to aim at, blocked input is the one thing to wait for, and it is asked
        // again before each tap.
        WaitFor([] { return EventSystem::Current().IsEnabled() ? "" : "input is blocked"; });
        BeginGesture();
        hand_.Hold(point, kTick);
    }
}

void Driver::Collect(Words& words) {
    for (const std::string& clue : words.List("a clue")) {
        // Each clue becomes a tap step of its own in place of the whole list.
        step_ = "tap Items/" + clue;
        TapNode("Items/" + clue);
    }
}

void Driver::TapNode(const std::string& path) {
    const Aim aim = Reach(path, Gesture::Press);
    // Something on the move might leave the pointer between one frame and the next.
    hand_.Hold(aim.point, IsMoving(aim.node) ? 0s : kTick);
}

void Driver::Hold(Words& words) {
    const std::string path = words.Next("a node");
    const Seconds length = ReadSeconds(words);
    words.ExpectEnd();
    hand_.Hold(Reach(path, Gesture::Press).point, length);
}

void Driver::Drag(Words& words) {
    if (words.Accept("at")) {
        const Vec2 from = ReadPoint(words);
        if (!words.Accept("by")) throw StepError("expected 'by' after the point");
        const Vec2 offset = ReadPoint(words);
        const Seconds length = ReadLastSeconds(words, "in", kCarryLength);
        // A drag from a point neither aims nor waits, unlike the forms that name a node.
        BeginGesture();
        hand_.Drag(from, from + offset, length);
        return;
    }
    const std::string path = words.Next("a node");
    if (words.Accept("to")) {
        const Vec2 goal = ReadPoint(words);
        const Seconds length = ReadLastSeconds(words, "in", kCarryLength);
        const Aim aim = Reach(path, Gesture::Drag);
        hand_.DragUntil(aim.point, aim.node, goal, length);
    } else if (words.Accept("by")) {
        const Vec2 offset = ReadPoint(words);
        // Rounding down keeps the speed at or above the least: 250 pixels take 2 ticks of 125
        // each, where 3 would fall below 100. Under 100 pixels the length is zero.
        const Seconds length =
            ReadLastSeconds(words, "in", std::floor(offset.Length() / kSwipeSpeed) * kTick);
        const Vec2 from = Reach(path, Gesture::Drag).point;
        hand_.Drag(from, from + offset, length);
    } else if (words.Accept("onto")) {
        const std::string target = words.Next("a node to drop on");
        DragOnto(path, target, ReadLastSeconds(words, "in", kCarryLength));
    } else {
        throw StepError("expected 'to', 'by' or 'onto' after the node");
    }
}

void Driver::DragOnto(const std::string& path, const std::string& targetPath, Seconds length) {
    Aim aim;
    // Both ends are asked about on the same tick, so the drag does not start while the target is
    // still inactive.
    WaitFor([&] {
        aim = AimAt(path, Gesture::Drag, options_.fairness);
        return aim.node ? WhyNone(targetPath, WhyInactive) : aim.whyNot;
    });
    BeginGesture();
    // Middle onto middle, as far as that leaves the pointer itself on the target.
    const Rect target = FindNodes(targetPath).front()->WorldBounds();
    const Vec2 grip = aim.point - aim.node->WorldBounds().Centre();
    // Half the size would reach the edge, so 0.45 keeps the pointer just inside. On a target 100
    // wide, a grip 20 right of the dragged node's middle stays 20 and the middles meet, while a
    // grip of 70 is cut to 45.
    const Vec2 room = target.Size() * 0.45F;
    const Vec2 offset{std::clamp(grip.x, -room.x, room.x), std::clamp(grip.y, -room.y, room.y)};
    hand_.Drag(aim.point, target.Centre() + offset, length);
}

void Driver::Circle(Words& words) {
    const std::string path = words.Next("a node");
    const float degrees = words.Number("degrees");
    words.ExpectEnd();
    // The grip must lie off the middle, as a pointer at the centre would have no circle to follow.
    const Aim aim = Reach(path, Gesture::Turn);
    hand_.Circle(aim.point, aim.node->WorldPosition(), degrees);
}

void Driver::Wheel(Words& words) {
    const std::string path = words.Next("a node");
    const int notches = static_cast<int>(words.Number("notches"));
    words.ExpectEnd();
    hand_.Wheel(Reach(path, Gesture::Point).point, notches);
}

void Driver::Key(Words& words) {
    const std::string name = words.Rest("a key");
    const std::optional<std::string> key = KeyName(name);
    if (!key)
        throw StepError(
            fmt::format("no key is called '{}': name one as Return, Escape, Backspace or A", name));
    // A key or a text is no gesture here: events from before it are kept and can still be awaited.
    TraceStep();
    hand_.Send({.kind = InputEvent::Kind::KeyDown, .text = *key});
}

void Driver::Type(Words& words) {
    const std::string text = words.Rest("a text");
    TraceStep();
    hand_.Send({.kind = InputEvent::Kind::Text, .text = text});
}

void Driver::Await(Words& words) {
    const std::string id = words.Next("an event");
    const Seconds limit = ReadLastSeconds(words, "within", kAwaitLimit);
    const Seconds start = game_.Time();
    // An event that has already come is taken without a tick. The search also comes before the
    // limit, so one raised by the last tick counts.
    while (std::ranges::find(events_, id) == events_.end()) {
        if (HasReached(game_.Time() - start, limit)) {
            // The set drops repeats and sorts the names for the message.
            const std::set<std::string> others(events_.begin(), events_.end());
            throw StepError(
                fmt::format("it did not come in {:g} s; what came: {}", limit.count(),
                            others.empty() ? "nothing" : fmt::format("{}", fmt::join(others, ", "))));
        }
        game_.Tick();
    }
    // Everything up to and including the event goes, so awaits follow the order of events. After
    // A, B, A, awaiting B leaves the second A, and awaiting B again needs a new one.
    events_.erase(events_.begin(), std::ranges::find(events_, id) + 1);
    TraceStep();
}

void Driver::Expect(Words& words) {
    const std::string path = words.Next("a node");
    if (words.Accept("says")) {
        // The text takes the rest of the step, so this form has no "within".
        const std::string text = words.Rest("a text");
        WaitFor([&] { return WhyNone(path, [&](const Node& node) { return WhyNotSaying(node, text); }); });
    } else if (words.Accept("shown")) {
        WaitFor([&] { return WhyNone(path, WhyHidden); }, ReadLastSeconds(words, "within", kPatience));
    } else if (words.Accept("hidden")) {
        WaitFor([&] { return WhyNotHidden(path); }, ReadLastSeconds(words, "within", kPatience));
    } else {
        throw StepError("expected 'shown', 'hidden' or 'says' after the node");
    }
    TraceStep();
}

std::string Driver::WhyNotHidden(const std::string& path) const {
    const Nodes nodes = FindNodes(path);
    // A path without nodes passes as hidden only if its last name was seen earlier in the run;
    // otherwise a misspelt path would pass. For "Menu/Popup" the name is "Popup". Without a slash,
    // npos + 1 wraps to 0 and the whole path is the name.
    if (nodes.empty() && !namesSeen_.contains(path.substr(path.rfind('/') + 1))) return DescribeMissing(path);
    // Every node with this path must be hidden, so the first one shown is the answer.
    const auto shown =
        std::ranges::find_if(nodes, [](const Ref<Node>& node) { return WhyHidden(*node).empty(); });
    return shown == nodes.end() ? "" : ShortPath(**shown) + " is shown";
}

void Driver::NoteNames(const Node& node) {
    namesSeen_.insert(node.Name());
    for (const auto& child : node.OwnedChildren()) NoteNames(*child);
}

void Driver::Level(Words& words) {
    const int number = static_cast<int>(words.Number("a level's number"));
    words.ExpectEnd();
    Aim aim;
    // The approach is asked again each tick until it has no more to object, and gets the hand so
    // that it can act on the way.
    WaitFor([&] { return (aim = ApproachLevel(number, hand_)).whyNot; });
    // Clears the events after the approach and before the press, so that the load waited for below
    // is not an earlier one. That event is left in place, and an await right after this step still
    // finds it.
    BeginGesture();
    hand_.Hold(aim.point, 0s);  // The list may still be scrolling.
    WaitFor([&] {
        return std::ranges::find(events_, EventId_GameLevelLoadComplete) == events_.end()
                   ? "it has not loaded"
                   : "";
    });
}

void Driver::Restart(Words& words) {
    words.ExpectEnd();
    TraceStep();
    game_.Restart();
    // Cleared last, so that events raised while the old run ends or the new one starts are dropped
    // too.
    events_.clear();
}

void Driver::Date(Words& words) {
    game_.system.SetDate(words.Rest("a date"));
    TraceStep();
}

void Driver::Shot(Words& words) {
    std::string path = words.Rest("a file");
    if (!path.starts_with('/')) {
        // Without a folder for shots, a relative path makes the step do nothing, so the same
        // script runs with or without one.
        if (!options_.shotsFolder) return;
        path.insert(0, *options_.shotsFolder + '/');
    } else if (const auto folder = std::filesystem::path(path).parent_path();
               !std::filesystem::is_directory(folder)) {
        throw StepError(fmt::format("there is no folder {}: a shot's path must lie in a folder that exists",
                                    folder.string()));
    }
    TraceStep();
    SavePng(game_.Screenshot(), path.ends_with(".png") ? path : path + ".png");
}

void Driver::Dump(Words& words) {
    TraceStep();
    // The whole scene is written with its active nodes only; a named node is written with all its
    // descendants.
    if (words.AtEnd()) return Drive::Dump(game_.GetRuntime().Root(), Descendants::Active, *options_.out);
    const std::string path = words.Rest("a node");
    WaitFor([&] { return FindNodes(path).empty() ? DescribeMissing(path) : ""; });
    Drive::Dump(*FindNodes(path).front(), Descendants::All, *options_.out);
}

void Driver::WaitFor(const Condition& condition, Seconds limit) {
    // The last reason alone can mislead: a minute is long enough for a popup to come and cover everything.
    constexpr std::size_t kMostReasons = 4;
    std::map<std::string, Seconds> timeByReason;
    const Seconds start = game_.Time();
    // The condition is asked before the first tick, so what is ready costs no game time. It is
    // also asked before the limit is looked at, so success on the last tick counts.
    for (std::string why; !(why = condition()).empty(); game_.Tick()) {
        timeByReason[why] += kTick;
        if (!HasReached(game_.Time() - start, limit)) continue;

        std::vector<std::pair<std::string, Seconds>> reasons(timeByReason.begin(), timeByReason.end());
        // The longest reason leads, and equal ones stay in the map's alphabetical order. Up to
        // three more follow if they lasted over 0.2 s: with 50 s covered, 9.9 s off screen and 0.1
        // s blocked, the last is left out.
        std::ranges::stable_sort(reasons, std::greater(), [](const auto& reason) { return reason.second; });
        std::string message =
            fmt::format("{} (for {:.1f} s)", reasons.front().first, reasons.front().second.count());
        for (std::size_t next = 1;
             next < std::min(reasons.size(), kMostReasons) && reasons[next].second > 0.2s; ++next) {
            message += fmt::format("\n    also: {} (for {:.1f} s)", reasons[next].first,
                                   reasons[next].second.count());
        }
        throw StepError(message);
    }
}

Aim Driver::Reach(const std::string& path, Gesture gesture) {
    Aim aim;
    // The aim is stored by the condition itself, and no tick follows a success, so the point
    // returned still fits the current frame.
    WaitFor([&] { return (aim = AimAt(path, gesture, options_.fairness)).whyNot; });
    BeginGesture();
    return aim;
}

void Driver::BeginGesture() {
    // Names are noted before the pointer acts, because the gesture may remove the very node a
    // later step expects hidden.
    NoteNames(game_.GetRuntime().Root());
    events_.clear();
    TraceStep();
}

void Driver::Trace(std::string_view kind, std::string_view text) {
    // Flushed line by line, so that the trace is complete up to the last step even if the program
    // then dies.
    if (options_.trace)
        *options_.out << fmt::format("{:.3f} {} {}\n", game_.Time().count(), kind, text) << std::flush;
}

}  // namespace Kestrune::Drive
