// Reads a list out of a payload.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/payload.h"

namespace Kestrune::ArrayUtil {

/// An empty payload is logged and gives an empty list; one that is no `std::vector<T>` throws.
template <class T>
std::vector<T> ListToArr(const Payload& listObj, bool reverse) {
    if (listObj.IsEmpty()) {
        Engine::Log::Error("传入列表错误===");
        return {};
    }
    auto items = listObj.As<std::vector<T>>();
    if (!items) throw Engine::Error("the payload is not a list of {}", Engine::ClassName(typeid(T)));
    if (reverse) std::reverse(items->begin(), items->end());
    return *items;
}

}  // namespace Kestrune::ArrayUtil
