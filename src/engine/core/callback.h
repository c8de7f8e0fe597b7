// Owned callbacks and lists of them.
//
// Invariants: a callback never runs after its owner is destroyed, so it may capture the owner's `this`. What
// it throws is logged with the owner's name and goes no further. It may replace or clear itself, or the list
// it is in, while it runs.
#pragma once

#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

/// Logs an exception that left a callback of `owner`, which may be null.
void ReportException(const Object* owner, const std::exception& exception);

/// Runs `step` on behalf of `owner`, and logs what it throws.
template <class Step>
void RunGuarded(const Ref<const Object>& owner, Step&& step) {
    try {
        step();
    } catch (const std::exception& exception) {
        ReportException(owner.Get(), exception);
    }
}

/// Tells callbacks apart: equal for the same method, and otherwise only for copies of one callback.
class CallbackId {
public:
    CallbackId() = default;
    template <class Method>
    requires std::is_member_function_pointer_v<Method> CallbackId(Method method) {
        static_assert(sizeof(method) <= sizeof(bits_));
        std::memcpy(bits_.data(), &method, sizeof(method));
    }
    static CallbackId Unique();

    bool operator==(const CallbackId&) const = default;

private:
    std::array<std::uint64_t, 2> bits_{};
};

/// `{this, &Door::Open}` or `{this, [this] { ... }}`. The function may also take none of the arguments.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : owner_(owner) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            id_ = function;
            Store([target = Downcast(owner, function), function](Args&&... args) {
                if constexpr (std::is_invocable_v<Function, decltype(target), Args...>) {
                    (target->*function)(std::forward<Args>(args)...);
                } else {
                    (target->*function)();
                }
            });
        } else {
            id_ = CallbackId::Unique();
            if constexpr (std::is_invocable_v<Function&, Args...>) {
                Store(std::move(function));
            } else {
                Store([function = std::move(function)](const Args&...) mutable { function(); });
            }
        }
    }

    template <class Owner, class Function>
    Callback(const Ref<Owner>& owner, Function function) : Callback(&*owner, std::move(function)) {}

    /// Whether it is set and its owner lives.
    explicit operator bool() const { return function_ && owner_; }

    /// Does nothing when it tests false.
    void operator()(Args... args) const {
        if (!*this) return;
        const Callback self = *this;
        RunGuarded(self.owner_, [&] { (*self.function_)(std::forward<Args>(args)...); });
    }

    const Ref<const Object>& GetOwner() const { return owner_; }
    CallbackId Id() const { return id_; }

private:
    /// Lets a base class bind a method of the subclass that called it.
    template <class Owner, class Member, class Class>
    static Class* Downcast(Owner* owner, Member Class::*) {
        if constexpr (std::is_convertible_v<Owner*, Class*>) {
            return owner;
        } else {
            return &dynamic_cast<Class&>(*owner);
        }
    }

    void Store(std::function<void(Args...)> function) {
        function_ = std::make_shared<const std::function<void(Args...)>>(std::move(function));
    }

    Ref<const Object> owner_;
    CallbackId id_;
    std::shared_ptr<const std::function<void(Args...)>> function_;
};

/// Listeners, run in the order they were added. A change made during a run counts from the next one.
template <class... Args>
class Signal {
public:
    CallbackId Add(Callback<Args...> listener) {
        std::erase_if(listeners_, [](const auto& each) { return !each; });
        return listeners_.emplace_back(std::move(listener)).Id();
    }
    template <class Owner, class Function>
    CallbackId Add(const Owner& owner, Function function) {
        return Add({owner, std::move(function)});
    }
    /// Makes this the only listener.
    template <class Owner, class Function>
    void Set(const Owner& owner, Function function) {
        Clear();
        Add(owner, std::move(function));
    }
    void Remove(const Object* owner, CallbackId id) {
        std::erase_if(listeners_,
                      [&](const auto& each) { return each.GetOwner() == owner && each.Id() == id; });
    }
    void Clear() { listeners_.clear(); }
    bool IsEmpty() const { return listeners_.empty(); }

    void operator()(Args... args) const {
        for (const auto& listener : std::vector(listeners_)) listener(args...);
    }

private:
    std::vector<Callback<Args...>> listeners_;
};

}  // namespace Engine
