// Objects and weak handles to them.
//
// Invariant: an object has one owner, and everything else that remembers it holds a `Ref`. A `Ref` tests
// false from the moment its target is destroyed, and throws rather than touch it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

using OwnerId = std::int64_t;

/// Anything that can be referred to weakly or own a callback.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// From a counter: never 0 and never reused.
    OwnerId Id() const { return id_; }
    bool IsAlive() const { return *alive_; }
    /// How error lines name this object.
    virtual std::string Describe() const;

protected:
    /// Ends the object's life for all handles ahead of its destructor.
    void Expire() { *alive_ = false; }

private:
    template <class T>
    friend class Ref;
    OwnerId id_;
    std::shared_ptr<bool> alive_;
};

/// The name of a class without its namespaces.
std::string ClassName(const std::type_info& type);

[[noreturn]] void ThrowDeadRef();

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* target) : target_(target), alive_(target ? static_cast<const Object*>(target)->alive_ : nullptr) {}
    template <std::derived_from<T> U>
    Ref(U& target) : Ref(&target) {}
    template <class U>
    requires(!std::same_as<T, U> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : target_(other.Get()), alive_(other.alive_) {}

    /// The target, or null once it is gone.
    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const {
        if (!*this) ThrowDeadRef();
        return *target_;
    }
    T* operator->() const { return &**this; }
    /// Lets a handle be passed where a live object is asked for.
    operator T&() const { return **this; }

    /// The target as another class; empty if it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace Engine
