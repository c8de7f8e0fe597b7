// The tweens of a node's rectangle.
#include "engine/scene/node.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

/// A position of a node, in one of its spaces.
struct Space {
    Vec2 (*get)(const Node&);
    void (*set)(Node&, Vec2);
};

constexpr Space kAnchored{[](const Node& node) { return node.anchoredPosition; },
                          [](Node& node, Vec2 value) { node.anchoredPosition = value; }};
constexpr Space kLocal{[](const Node& node) { return node.LocalPosition(); },
                       [](Node& node, Vec2 value) { node.SetLocalPosition(value); }};
constexpr Space kWorld{[](const Node& node) { return node.WorldPosition(); },
                       [](Node& node, Vec2 value) { node.SetWorldPosition(value); }};

// Both closures hold the node by reference, which works because the node is also the tween's
// target and the tween ends with it. The start is read when the tween starts, not here.
Tween Move(Node& node, Space space, Vec2 end, Seconds length) {
    return Tween::To(
        node, [&node, space] { return space.get(node); },
        [&node, space](Vec2 value) { space.set(node, value); }, end, length);
}

Tween MoveAlong(Node& node, Space space, float Vec2::*axis, float end, Seconds length) {
    const auto set = [&node, space, axis](float value) {
        // The whole position is read again at each step and one axis replaced, so tweens of x and
        // y can run together without undoing each other.
        Vec2 position = space.get(node);
        position.*axis = value;
        space.set(node, position);
    };
    return Tween::To(
        node, [&node, space, axis] { return space.get(node).*axis; }, set, end, length);
}

// `member` must belong to `node`: the closures keep a reference to it, and the tween ends only
// with the node.
Tween Change(Node& node, Vec2& member, Vec2 end, Seconds length) {
    return Tween::To(
        node, [&member] { return member; }, [&member](Vec2 value) { member = value; }, end, length);
}

/// A Catmull-Rom curve, sampled finely enough to be walked by distance.
class SmoothPath {
public:
    // Needs at least one point. Both vectors grow together, so each distance is the length walked
    // up to the sample of the same index; a single point gives a path that stays there.
    explicit SmoothPath(const std::vector<Vec2>& points) : samples_{points.front()}, distances_{0} {
        constexpr int kSamplesPerSpan = 16;
        for (std::size_t span = 0; span + 1 < points.size(); ++span) {
            // The first and last spans lack an outer neighbour, so their own end point is used
            // twice.
            const Vec2 a = points[span == 0 ? 0 : span - 1];
            const Vec2 b = points[span];
            const Vec2 c = points[span + 1];
            const Vec2 d = points[std::min(span + 2, points.size() - 1)];
            for (int i = 1; i <= kSamplesPerSpan; ++i) {
                const float t = static_cast<float>(i) / kSamplesPerSpan;
                // On one axis, a = b = 0 and c = d = 10 at t = 0.5 give a bend of 20 and a point
                // of 5; t = 1 gives c.
                const Vec2 bend = (a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t;
                const Vec2 point = b + (c - a + bend * t) * (t / 2);
                distances_.push_back(distances_.back() + (point - samples_.back()).Length());
                samples_.push_back(point);
            }
        }
    }

    Vec2 At(float progress) const {
        const float distance = std::max(progress, 0.0F) * distances_.back();
        // Finds the first sample strictly beyond the distance, so stretches of no length are
        // skipped and `span` is never zero. With distances 0, 3 and 8, progress 0.5 means distance
        // 4: next is 2 and the fraction is (4 - 3) / 5 = 0.2.
        const auto next =
            static_cast<std::size_t>(std::ranges::upper_bound(distances_, distance) - distances_.begin());
        // Nothing lies beyond the full length, so progress of 1 or more stays on the last sample.
        if (next == samples_.size()) return samples_.back();
        const float span = distances_[next] - distances_[next - 1];
        return Lerp(samples_[next - 1], samples_[next], (distance - distances_[next - 1]) / span);
    }

private:
    std::vector<Vec2> samples_;
    std::vector<float> distances_;
};

}  // namespace

Tween Node::TweenAnchored(Vec2 end, Seconds length) {
    return Move(*this, kAnchored, end, length);
}
Tween Node::TweenAnchoredX(float end, Seconds length) {
    return MoveAlong(*this, kAnchored, &Vec2::x, end, length);
}
Tween Node::TweenAnchoredY(float end, Seconds length) {
    return MoveAlong(*this, kAnchored, &Vec2::y, end, length);
}
Tween Node::TweenLocal(Vec2 end, Seconds length) {
    return Move(*this, kLocal, end, length);
}
Tween Node::TweenLocalX(float end, Seconds length) {
    return MoveAlong(*this, kLocal, &Vec2::x, end, length);
}
Tween Node::TweenLocalY(float end, Seconds length) {
    return MoveAlong(*this, kLocal, &Vec2::y, end, length);
}
Tween Node::TweenWorld(Vec2 end, Seconds length) {
    return Move(*this, kWorld, end, length);
}
Tween Node::TweenWorldX(float end, Seconds length) {
    return MoveAlong(*this, kWorld, &Vec2::x, end, length);
}
Tween Node::TweenWorldY(float end, Seconds length) {
    return MoveAlong(*this, kWorld, &Vec2::y, end, length);
}
Tween Node::TweenScale(float end, Seconds length) {
    return TweenScale({end, end}, length);
}
Tween Node::TweenScale(Vec2 end, Seconds length) {
    return Change(*this, scale, end, length);
}
Tween Node::TweenSizeDelta(Vec2 end, Seconds length) {
    return Change(*this, sizeDelta, end, length);
}

Tween Node::TweenRotation(float end, Seconds length) {
    return Tween::Start(*this, length, [this, end]() -> Tween::Step {
        // Counting back from `end` makes t = 1 land on it exactly. With an end of 10 and a turn of
        // 20, the steps run from -10 through 0 to 10.
        return [this, end, turn = ShortTurn(rotation, end)](float t) { rotation = end - turn * (1 - t); };
    });
}

Tween Node::TweenLocalPath(std::vector<Vec2> points, Seconds length) {
    return Tween::Start(*this, length, [this, points = std::move(points)]() mutable -> Tween::Step {
        // Runs when the tween starts, so the path leaves from where the node is by then. It also
        // ensures that SmoothPath gets at least one point.
        if (points.empty() || points.front() != LocalPosition())
            points.insert(points.begin(), LocalPosition());
        return [this, path = SmoothPath(points)](float t) { SetLocalPosition(path.At(t)); };
    });
}

Tween Node::Shake(Seconds length, Vec2 strength, int vibrato) {
    const int jolts = std::max(2, static_cast<int>(length.count() * vibrato));
    std::vector<Vec2> offsets{{}};
    float angle = 0;
    for (int i = 1; i <= jolts; ++i) {
        // Each jolt goes roughly back the way the last one came.
        angle += kPi + Runtime::Current().GetRandom().Range(-kPi / 2, kPi / 2);
        // The strength fades evenly to nothing: four jolts are scaled by 0.75, 0.5, 0.25 and 0, so
        // the last offset is zero, like the first.
        offsets.push_back(Vec2{std::cos(angle), std::sin(angle)} * strength *
                          (1 - static_cast<float>(i) / static_cast<float>(jolts)));
    }
    // Only the change is added, so that shakes which overlap still end where they began.
    const Tween::Step step = [this, offsets, applied = Vec2{}](float t) mutable {
        const float place = std::clamp(t, 0.0F, 1.0F) * static_cast<float>(offsets.size() - 1);
        // With five offsets, t = 0.6 gives place 2.4: index 2, fraction 0.4. At t = 1 the limit
        // keeps index + 1 inside the list.
        const std::size_t index = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
        const Vec2 offset = Lerp(offsets[index], offsets[index + 1], place - static_cast<float>(index));
        anchoredPosition += offset - std::exchange(applied, offset);
    };
    // Each start copies `step` and so begins with nothing applied. Linear easing spaces the jolts
    // evenly in time.
    return Tween::Start(*this, length, [step] { return Tween::Step(step); }).SetEase(Ease::Linear);
}

}  // namespace Engine
