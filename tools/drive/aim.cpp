/*
 * Finds a point where a pointer going down would be answered by a given node, or says in words why
 * there is none. AimAt first rules out inactive nodes and blocked input, then makes a Search,
 * which gathers the hit targets inside the node and tries points of a grid on each against the hit
 * map. In a level's scene the fair area is tried before the whole screen. A miss leaves the node
 * of the Aim empty and fills whyNot, so a caller can try again on a later frame.
 */
#include "drive/aim.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>
#include <tuple>

#include "drive/inspect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"

namespace Kestrune::Drive {

using namespace Engine;

namespace {

constexpr Rect kFairArea{{-790, -440}, {680, 440}};
constexpr float kFairSize = 70;
/// Odd, so that the middle is one of the points.
constexpr int kGridPoints = 21;

/// Every scene of a level, and nothing else, has a shield.
bool IsInLevelScene(const Node& node) {
    // Walks up through the parents. A node without a parent ends the walk with false, so the
    // topmost node is not itself searched for a shield.
    return node.Parent() && (node.Find("Obj_shield") || IsInLevelScene(*node.Parent()));
}

Rect HitRect(const Node& node) {
    return node.Get<Graphic>()->HitRect(node.LocalRect());
}

Rect HitBounds(const Node& node) {
    // Upright bounds, which for a turned node also take in corners it does not fill. Points there
    // are refused later by the hit test.
    return node.LocalToWorld().Bounds(HitRect(node));
}

/// Along its own sides, so that turning a thin thing does not make it thick.
Vec2 HitSize(const Node& node) {
    // An unscaled strip of 200 x 20 turned by 45 degrees is still 200 x 20 here, while its upright
    // bounds would be about 156 x 156.
    const Affine toWorld = node.LocalToWorld();
    return HitRect(node).Size() * Vec2{toWorld.xAxis.Length(), toWorld.yAxis.Length()};
}

/// The first point of a grid over the area that it accepts, trying the points nearest the favourite first,
/// and those as near in the grid's order. The nearest is tried before the rest are sorted, since it nearly
/// always is accepted.
template <class Accepts>
std::optional<Vec2> FirstInGrid(const Rect& area, Vec2 favourite, Accepts accepts) {
    if (area.IsEmpty()) return std::nullopt;
    struct Point {
        float distance;
        int order;
        Vec2 at;
    };
    std::vector<Point> points;
    points.reserve(kGridPoints * kGridPoints);
    for (int row = 0; row < kGridPoints; ++row) {
        for (int column = 0; column < kGridPoints; ++column) {
            // The points are the middles of the cells, so none lies on the edge. In an area 210
            // wide they are at 5, 15 and so on to 205, and the eleventh, at 105, is the exact
            // middle.
            const Vec2 at = area.min + area.Size() * Vec2{column + 0.5, row + 0.5} / kGridPoints;
            const Vec2 offset = at - favourite;
            points.push_back(
                {offset.x * offset.x + offset.y * offset.y, static_cast<int>(points.size()), at});
        }
    }
    // The order settles equal distances, as the sort is not a stable one. It also makes the
    // minimum below the same point that the sort puts first, which is why exactly one is dropped
    // there.
    const auto nearer = [](const Point& one, const Point& other) {
        return std::tie(one.distance, one.order) < std::tie(other.distance, other.order);
    };
    const Vec2 nearest = std::ranges::min(points, nearer).at;
    if (accepts(nearest)) return nearest;
    std::ranges::sort(points, nearer);
    for (const Point& point : points | std::views::drop(1)) {
        if (accepts(point.at)) return point.at;
    }
    return std::nullopt;
}

template <class Handler>
bool HasEnabled(const Node& node) {
    return std::ranges::any_of(node.Components(), [](const auto& component) {
        return component->IsEnabled() && As<Handler>(component.get()) != nullptr;
    });
}

// Answers for one node and one gesture from a single hit map, so each attempt needs a new Search.
// WhyUnready must have come back empty before WhyCovered or WhyTooSmall is called, since both need
// at least one part.
class Search {
public:
    Search(Node& node, Gesture gesture) : node_(node), gesture_(gesture), role_(RoleOf(node, gesture)) {
        for (const Ref<Node>& target : hits_.Nodes()) {
            if (target->IsWithin(node)) parts_.push_back(target);
        }
    }

    /// What rules out every point; empty if nothing does.
    std::string WhyUnready() const {
        if (role_ == Role::Drag && !HasEnabled<DragHandler>(node_)) return "has its drag handler disabled";
        if (role_ == Role::Press) {
            if (!HasEnabled<PressHandler>(node_)) return "has its press handler disabled";
            const Selectable* control = node_.Peek<Selectable>();
            // Only a press asks this. A drag or turn that falls back to the press handler does not
            // need an interactable control.
            if (gesture_ == Gesture::Press && control && !control->IsInteractable())
                return "is not interactable";
        }
        return parts_.empty() ? WhyNoPart() : "";
    }

    std::optional<Vec2> PointIn(const Rect& area) const {
        for (const Ref<Node>& part : parts_) {
            const Rect bounds = HitBounds(*part);
            // A turn prefers a point right of the middle by 0.35 of the width: 70 for a part 200
            // wide, which is well inside its edge at 100.
            const Vec2 offset = gesture_ == Gesture::Turn ? Vec2{bounds.Size().x * 0.35, 0} : Vec2{};
            const auto reaches = [this](Vec2 point) { return Reaches(point); };
            if (const auto point = FirstInGrid(bounds.Intersection(area), bounds.Centre() + offset, reaches))
                return point;
        }
        return std::nullopt;
    }

    // For use once PointIn has found nothing on the screen. It asks what lies at the middle of the
    // visible part. If that is nothing, the node itself or something around it, no other thing is
    // in the way, so clipping is named. A child that takes the press for itself counts as a cover.
    std::string WhyCovered() const {
        const Rect bounds = HitBounds(*parts_.front());
        const Rect visible = bounds.Intersection(kScreenRect);
        if (visible.IsEmpty()) return fmt::format("is off screen, at {}", Describe(bounds));
        const Ref<Node> hit = hits_.At(visible.Centre());
        if (!hit || node_.IsWithin(*hit)) return fmt::format("is clipped away, at {}", Describe(bounds));
        return fmt::format("is covered by {}", ShortPath(*hit));
    }

    std::string WhyTooSmall() const {
        const auto across = [](const Ref<Node>& part) {
            return std::min(HitSize(*part).x, HitSize(*part).y);
        };
        // A part is as large as its shorter side, and one large part is enough: of 200 x 60 and 80
        // x 80 the second is judged, and passes. Rounding lets 69.6 pass as 70.
        const Ref<Node> largest = std::ranges::max(parts_, {}, across);
        if (std::round(across(largest)) >= kFairSize) return {};
        return fmt::format("is unfair: it is {:.0f} x {:.0f} pixels, under {} across (see minHitSize)",
                           HitSize(*largest).x, HitSize(*largest).y, kFairSize);
    }

private:
    /// A node with a handler of its own must be the one that is answered. Of another, any part may be hit.
    enum class Role { Press, Drag, Part };

    static Role RoleOf(const Node& node, Gesture gesture) {
        if (gesture == Gesture::Point) return Role::Part;
        // A drag or turn on a node without a drag handler is judged like a press.
        if (gesture != Gesture::Press && node.Peek<DragHandler>()) return Role::Drag;
        return node.Peek<PressHandler>() ? Role::Press : Role::Part;
    }

    bool Reaches(Vec2 point) const {
        const Ref<Node> hit = hits_.At(point);
        if (!hit || !hit->IsWithin(node_)) return false;
        const PressTargets targets = PressTargets::Of(hit);
        // Being hit inside the node is not enough for the handler roles: a child with its own
        // handler would take the press.
        return role_ == Role::Part || (role_ == Role::Drag ? targets.drag : targets.press) == &node_;
    }

    std::string WhyNoPart() const {
        const auto graphics = node_.GetAllInChildren<Graphic>();
        if (graphics.empty()) return "has no graphic to be hit";
        const auto isTarget = [](const Ref<Graphic>& each) {
            return each->IsEnabled() && each->raycastTarget;
        };
        const auto target = std::ranges::find_if(graphics, isTarget);
        if (target == graphics.end())
            return graphics.front()->IsEnabled() ? "is not a hit target" : "has its graphic disabled";
        const Rect bounds = HitBounds((*target)->GetNode());
        if (bounds.IsEmpty()) return "has no area";
        if (bounds.Intersection(kScreenRect).IsEmpty())
            return fmt::format("is off screen, at {}", Describe(bounds));
        // Reached by elimination: the graphic is an enabled target with an area on the screen, yet
        // the hit map offered no part.
        return fmt::format("is clipped away or under a group that lets presses through, at {}",
                           Describe(bounds));
    }

    Node& node_;
    Gesture gesture_;
    Role role_;
    HitMap hits_;
    /// The hit targets at and below the node.
    Nodes parts_;
};

}  // namespace

Aim AimAt(Node& node, Gesture gesture, Fairness fairness) {
    const auto miss = [&](const std::string& why) { return Aim{.whyNot = ShortPath(node) + ' ' + why}; };
    if (!node.IsActiveInHierarchy()) return miss(WhyInactive(node));
    if (!EventSystem::Current().IsEnabled()) return {.whyNot = "input is blocked"};
    const Search search(node, gesture);
    if (const std::string why = search.WhyUnready(); !why.empty()) return miss(why);

    // The same point is chosen whether or not fairness is required, so that both play alike.
    const bool isInScene = IsInLevelScene(node);
    // Outside a level's scene there is no fair point, and the search goes straight to the whole
    // screen.
    const std::optional<Vec2> fairPoint = isInScene ? search.PointIn(kFairArea) : std::nullopt;
    const std::optional<Vec2> point = fairPoint ? fairPoint : search.PointIn(kScreenRect);
    if (!point) return miss(search.WhyCovered());
    if (isInScene && fairness == Fairness::Required) {
        if (!fairPoint) {
            return miss(fmt::format("is unfair: it lies at {} and cannot be reached in {}",
                                    Describe(node.WorldBounds()), Describe(kFairArea)));
        }
        if (const std::string why = search.WhyTooSmall(); !why.empty()) return miss(why);
    }
    return {node, *point};
}

Aim AimAt(std::string_view path, Gesture gesture, Fairness fairness) {
    std::optional<Aim> firstMiss;
    for (const Ref<Node>& node : FindNodes(path)) {
        Aim aim = AimAt(*node, gesture, fairness);
        if (aim.node) return aim;
        if (!firstMiss) firstMiss = std::move(aim);
    }
    // The first miss speaks for all nodes with this path. Without any such node, the path itself
    // is described.
    return firstMiss ? *firstMiss : Aim{.whyNot = DescribeMissing(path)};
}

}  // namespace Kestrune::Drive
