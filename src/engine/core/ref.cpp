/*
 * Gives objects their ids and the shared flag that handles test, and makes class names readable.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace Engine {
namespace {

OwnerId NextOwnerId() {
    static OwnerId last = 0;
    return ++last;
}

}  // namespace

Object::Object() : id_(NextOwnerId()), alive_(std::make_shared<bool>(true)) {}

// Derived destructors have already run by this point; a class whose handles must go dead sooner
// calls Expire itself.
Object::~Object() {
    Expire();
}

std::string Object::Describe() const {
    return ClassName(typeid(*this));
}

std::string ClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = readable ? readable.get() : type.name();
    // Searching back from the first '<' skips colons in template arguments: a::B<c::D> gives
    // B<c::D>.
    const std::size_t colon = name.rfind(':', name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

void ThrowDeadRef() {
    throw Error("used an object that is missing or destroyed");
}

}  // namespace Engine
