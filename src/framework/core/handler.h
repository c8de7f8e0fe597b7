// Turns a method or lambda into a callback that takes a payload. The function's parameter says what it wants:
//
//     ()                      nothing
//     (const Payload&)        whatever comes
//     (std::optional<int>)    the payload if it is an int, otherwise nothing
//     (int)                   the payload if it is an int; otherwise the function is not called
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/callback.h"
#include "framework/core/payload.h"

namespace Kestrune {

using Handler = Engine::Callback<const Payload&>;

namespace Detail {

template <class Result>
void ParameterOf(std::function<Result()>);
template <class Result, class Parameter>
std::remove_cvref_t<Parameter> ParameterOf(std::function<Result(Parameter)>);

template <class Result, class Class, class... Parameters>
std::function<Result(Parameters...)> SignatureOf(Result (Class::*)(Parameters...));
template <class Result, class Class, class... Parameters>
std::function<Result(Parameters...)> SignatureOf(Result (Class::*)(Parameters...) const);
template <class Function>
auto SignatureOf(Function function) -> decltype(std::function{function});

}  // namespace Detail

/// The type of a function's one parameter, or `void` when it has none.
template <class Function>
using HandlerParameter = decltype(Detail::ParameterOf(Detail::SignatureOf(std::declval<Function>())));

/// `owner` is a pointer or a `Ref`.
template <class Owner, class Function>
Handler MakeHandler(const Owner& owner, Function function) {
    using Parameter = HandlerParameter<Function>;
    if constexpr (std::is_void_v<Parameter> || std::is_same_v<Parameter, Payload>) {
        return {owner, std::move(function)};
    } else {
        const Engine::Callback<const Parameter&> typed{owner, std::move(function)};
        return {owner, [typed](const Payload& payload) {
                    if constexpr (kIsA<Parameter, std::optional>) {
                        typed(payload.As<typename Parameter::value_type>());
                    } else if (const auto value = payload.As<Parameter>()) {
                        typed(*value);
                    }
                }};
    }
}

}  // namespace Kestrune
