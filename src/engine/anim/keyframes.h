// Keyed motion, shared by rigs and clips; docs/templates.md describes how it is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace Engine {

class Data;

enum class Channel { X, Y, Rotate, Scale, ScaleX, ScaleY, Alpha, Active };

/// One channel of one bone or node over time.
struct Curve {
    struct Key {
        Seconds time;
        float value;
    };

    std::string target;
    Channel channel = Channel::X;
    Ease ease = Ease::InOutSine;
    std::vector<Key> keys;

    float At(Seconds time) const;
};

struct Animation {
    std::string name;
    Seconds length{};
    bool loop = false;
    std::vector<Curve> curves;
};

/// Reads a map of named animations. `isTarget` says which bones or paths exist.
std::vector<Animation> ReadAnimations(const Data& data,
                                      const std::function<bool(const std::string&)>& isTarget);

}  // namespace Engine
