// One value of any type, or none: what an event, a timer or a page request carries.
//
//     Payload{3}.As<int>()                       // optional holding 3
//     Payload{"door"}.Or<std::string>()          // any text is held as a std::string
//     Payload{this}.Or<Engine::Ref<Scene>>()     // an object is held weakly, and read as any of its classes
//     Payload{level}.Or<std::shared_ptr<Level>>()
//
// A value of another type than the one asked for counts as absent.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.h"

namespace Kestrune {

template <class T, template <class...> class Family>
inline constexpr bool kIsA = false;
template <template <class...> class Family, class... Args>
inline constexpr bool kIsA<Family<Args...>, Family> = true;

class Payload {
public:
    Payload() = default;
    Payload(std::nullptr_t) {}

    template <class T>
    Payload(const Engine::Ref<T>& handle) : Payload(handle.Get()) {}

    template <class T>
    requires(!std::same_as<T, Payload> && !kIsA<T, Engine::Ref>) Payload(T value) {
        // A std::string is kept as it is, by the last branch.
        if constexpr (std::is_convertible_v<T, std::string_view> && !std::same_as<T, std::string>) {
            Box(std::string(std::string_view(value)));
        } else if constexpr (std::is_convertible_v<T, Engine::Object*>) {
            if (Engine::Object* object = value) Box(Engine::Ref<Engine::Object>(object), object);
        } else if constexpr (kIsA<T, std::shared_ptr>) {
            const void* identity = value.get();
            if (value) Box(std::move(value), identity);
        } else if constexpr (std::is_pointer_v<T>) {
            if (value) Box(value, value);
        } else {
            Box(std::move(value));
        }
    }

    bool IsEmpty() const { return box_ == nullptr; }

    template <class T>
    std::optional<T> As() const {
        if constexpr (kIsA<T, Engine::Ref>) {
            const auto* object = std::any_cast<Engine::Ref<Engine::Object>>(box_.get());
            T handle = object ? dynamic_cast<decltype(T{}.Get())>(object->Get()) : nullptr;
            if (handle) return handle;
        } else if constexpr (std::is_convertible_v<T, const Engine::Object*>) {
            if (const auto handle = As<Engine::Ref<std::remove_pointer_t<T>>>()) return handle->Get();
        } else if (const T* value = std::any_cast<T>(box_.get())) {
            return *value;
        }
        return std::nullopt;
    }

    template <class T>
    T Or(T fallback = {}) const {
        return As<T>().value_or(std::move(fallback));
    }

    /// Identity, not equality: both empty, both pointing at one thing, or copies of one payload. Two payloads
    /// made from the same number differ.
    bool IsSameAs(const Payload& other) const { return identity_ == other.identity_; }

private:
    void Box(std::any value, const void* identity = nullptr) {
        box_ = std::make_shared<const std::any>(std::move(value));
        identity_ = identity ? identity : box_.get();
    }

    std::shared_ptr<const std::any> box_;
    const void* identity_ = nullptr;
};

}  // namespace Kestrune
