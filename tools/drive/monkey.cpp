/*
 * Plays by chance until the given game time is used up. Each act picks a point, looks up what a
 * press there would hit, reports what it is about to do, and makes the gesture through `Hand`. All
 * choices come from one seeded `Random`, so a game that behaves alike gets the same acts for the
 * same seed.
 */
#include "drive/monkey.h"

#include <fmt/core.h>

#include "drive/hand.h"
#include "drive/inspect.h"
#include "engine/scene/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"

namespace Kestrune::Drive {

using namespace Engine;

namespace {

class Monkey {
public:
    // The game must be running by now, since `keepsToLevel_` looks into the scene once, here.
    // `report` is held by reference and must outlive the monkey.
    Monkey(HeadlessGame& game, std::uint64_t seed, const std::function<void(const std::string&)>& report)
        : hand_(game), random_(seed), report_(report) {}

    void Act() {
        const Vec2 point = Chance(0.9) ? PointOfControl() : PointIn(kScreenRect);
        const PressTargets targets = PressTargets::At(point);
        // Waits instead of pressing, so that game time moves on and the loop in `RunMonkey` can
        // end.
        if (keepsToLevel_ && IsWayOut(targets)) return hand_.Wait(0.1s);
        const auto report = [&](std::string_view verb) {
            report_(fmt::format("{} at {:.0f} {:.0f}  # {}", verb, point.x, point.y,
                                targets.hit ? ShortPath(*targets.hit) : "nothing"));
        };
        // Off anything draggable, 5 % are drags, 3 % of the remaining 95 % turn the wheel, and
        // about 92 % are taps. On something draggable, 60 % are drags.
        if (Chance(targets.drag ? 0.6 : 0.05)) {
            report("drag");
            hand_.Drag(point, Lerp(point, PointIn(kScreenRect), random_.Range(0.1F, 1.0F)), UpTo(0.5s));
        } else if (Chance(0.03)) {
            report("wheel");
            // The upper end is left out, as it is for the index into `nodes`, so this gives -8 to
            // 8. A 0 sends no event.
            hand_.Wheel(point, random_.Range(-8, 9));
        } else {
            report("tap");
            hand_.Hold(point, UpTo(Chance(0.05) ? 3s : 0.1s));
        }
        // Mostly too quick for the game's animations, and now and then slow enough to see them through.
        hand_.Wait(UpTo(Chance(0.1) ? 3s : 0.3s));
    }

private:
    static bool IsWayOut(const PressTargets& targets) {
        // Looks in the whole path, so a label or icon inside the button counts too.
        return targets.hit && targets.hit->Path().find("/BtnReturn") != std::string::npos;
    }

    bool Chance(double probability) { return random_.Value() < probability; }
    Seconds UpTo(Seconds most) { return most * random_.Value(); }

    Vec2 PointIn(const Rect& rect) { return rect.min + rect.Size() * Vec2{random_.Value(), random_.Value()}; }

    /// On something that would answer, if a few tries find one.
    Vec2 PointOfControl() {
        constexpr int kTries = 40;
        // One map serves all the tries, which holds because no frame passes between them.
        const HitMap hits;
        const Nodes nodes = hits.Nodes();
        for (int tries = 0; tries < kTries && !nodes.empty(); ++tries) {
            const Ref<Node>& node = nodes[random_.Range(0, static_cast<int>(nodes.size()))];
            const Vec2 point = PointIn(node->WorldBounds().Intersection(kScreenRect));
            const PressTargets targets = PressTargets::Of(hits.At(point));
            // Another node may cover this one at the chosen point, so it must be the one hit, and
            // must answer a press or a drag.
            if (targets.hit == node && (targets.press || targets.drag)) return point;
        }
        return PointIn(kScreenRect);
    }

    /// Begun in a level, it spends its time there rather than on the pages.
    const bool keepsToLevel_ = static_cast<bool>(Runtime::Current().Root().FindDescendant("Obj_scene"));
    Hand hand_;
    Random random_;
    const std::function<void(const std::string&)>& report_;
};

}  // namespace

void RunMonkey(HeadlessGame& game, Seconds length, std::uint64_t seed,
               const std::function<void(const std::string&)>& report) {
    Monkey monkey(game, seed, report);
    // The time is checked between acts only, so the last one may run past the end.
    for (const Seconds end = game.Time() + length; game.Time() < end;) monkey.Act();
}

}  // namespace Kestrune::Drive
