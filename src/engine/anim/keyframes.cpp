/*
 * Reads animations from data and works out a curve's value at a given time. ReadAnimations goes
 * through the clips, ReadCurves through the channels of one target and ReadKeys through the keys
 * of one channel. Bad names, lengths and key orders are reported during reading, and Curve::At
 * relies on that.
 */
#include "engine/anim/keyframes.h"

#include <map>

#include "engine/scene/data.h"

namespace Engine {
namespace {

Channel ChannelNamed(const std::string& name, const Data& where) {
    static const std::map<std::string, Channel> kChannels{
        {"x", Channel::X},         {"y", Channel::Y},           {"rotate", Channel::Rotate},
        {"scale", Channel::Scale}, {"scaleX", Channel::ScaleX}, {"scaleY", Channel::ScaleY},
        {"alpha", Channel::Alpha}, {"active", Channel::Active}};
    const auto found = kChannels.find(name);
    if (found == kChannels.end()) where.Fail("'" + name + "' is not a channel");
    return found->second;
}

// The callers chain this: a target's own easing wins over the clip's, which wins over InOutSine.
Ease ReadEase(const Data& name, Ease fallback) {
    if (name.IsNull()) return fallback;
    const auto ease = EaseNamed(name.AsString());
    if (!ease) name.Fail("'" + name.AsString() + "' is not an easing");
    return *ease;
}

std::vector<Curve::Key> ReadKeys(const Data& data, Seconds length) {
    std::vector<Curve::Key> keys;
    if (data.IsMap()) {
        // In a map the names are the times, read as numbers.
        for (const auto& [time, value] : data.Entries())
            keys.push_back({Seconds{value.With(time).AsFloat()}, value.AsFloat()});
    } else {
        const Data::List values = data.Items();
        // A list is spread evenly over the clip: three values in 2 s fall at 0, 1 and 2 s. A
        // single value would divide by 0, hence the minimum of 1. For an empty list the
        // subtraction wraps, but no key is placed and the check below refuses it.
        const Seconds spacing = length / std::max<std::size_t>(values.size() - 1, 1);
        for (const Data& value : values) keys.push_back({spacing * keys.size(), value.AsFloat()});
    }
    // Equal times pass, and make the value jump at that moment.
    if (keys.empty() || !std::ranges::is_sorted(keys, {}, &Curve::Key::time))
        data.Fail("expected keys in order of time");
    return keys;
}

void ReadCurves(const std::string& target, const Data& channels, Ease ease, Animation& animation) {
    ease = ReadEase(channels["ease"], ease);
    for (const auto& [name, keys] : channels.Entries()) {
        if (name == "ease") continue;
        const Channel channel = ChannelNamed(name, keys);
        // Activity is on or off, so it steps whatever easing was asked for. The clip's length must
        // already be set, as lists are spaced by it.
        animation.curves.push_back({target, channel, channel == Channel::Active ? Ease::Step : ease,
                                    ReadKeys(keys, animation.length)});
    }
}

}  // namespace

// Holds the first value before the first key and the last value after the last. There must be at
// least one key, or the first return would read past the end.
float Curve::At(Seconds time) const {
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return !HasReached(time, key.time); });
    if (next == keys.begin()) return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end()) return last.value;
    // The time has reached one key and not the other, so they differ and the division is sound.
    // With 10 at 1 s and 20 at 3 s, a time of 2 s is halfway, which InOutSine leaves at 0.5,
    // giving 15.
    return Lerp(last.value, next->value,
                Evaluate(ease, static_cast<float>((time - last.time) / (next->time - last.time))));
}

std::vector<Animation> ReadAnimations(const Data& data,
                                      const std::function<bool(const std::string&)>& isTarget) {
    std::vector<Animation> animations;
    for (const auto& [name, body] : data.Entries()) {
        // A looping clip subtracts its length at each end, so with a length of 0 it would never
        // move on.
        if (body["length"].IsNull() || body["length"].AsFloat() <= 0)
            body.Fail("'" + name + "' needs a length above 0");
        Animation animation{name, Seconds{body["length"].AsFloat()},
                            !body["loop"].IsNull() && body["loop"].AsBool()};
        for (const auto& [target, channels] : body.Entries()) {
            // These settings sit beside the targets, so a target cannot go by one of these names.
            if (target == "length" || target == "loop" || target == "ease") continue;
            // Checked while loading, so that a misspelt target is reported then and not when the
            // clip is first played.
            if (!isTarget(target)) channels.Fail("there is no '" + target + "' to animate");
            ReadCurves(target, channels, ReadEase(body["ease"], Ease::InOutSine), animation);
        }
        animations.push_back(std::move(animation));
    }
    return animations;
}

}  // namespace Engine
