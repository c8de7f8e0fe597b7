// What the game's controls share: one callback, set with or without an argument.
//
//     button->SetClickCallback(this, &Shop::Close);
//     button->SetClickCallback(this, &Shop::Buy, productId);
#pragma once

#include <utility>

#include "engine/core/callback.h"

namespace Engine {
class Fields;
}

namespace Kestrune {

/// Anything but `Empty` plays the control's click.
enum class ButtonSound { Empty, Open, Close };

/// Reads the template field `Sound`.
void ReadButtonSound(Engine::Fields& fields, ButtonSound& sound);

/// A callback that runs `function`, a method of `owner` or a lambda, with `data`.
template <class Owner, class Function, class T>
Engine::Callback<> BindData(const Owner& owner, Function function, T data) {
    return {owner, [call = Engine::Callback<const T&>{owner, std::move(function)}, data = std::move(data)] {
                call(data);
            }};
}

/// For a control in which each callback replaces the one before, of either form.
class ClickCallback {
public:
    void SetClickCallback(Engine::Callback<> callback) {
        AddClick();
        callback_ = std::move(callback);
    }
    template <class Owner, class Function>
    void SetClickCallback(const Owner& owner, Function function) {
        SetClickCallback({owner, std::move(function)});
    }
    template <class Owner, class Function, class T>
    void SetClickCallback(const Owner& owner, Function function, T data) {
        SetClickCallback(BindData(owner, std::move(function), std::move(data)));
    }

    /// Drops the callback, and makes the control's own listener the last of its event.
    virtual void AddClick() = 0;

protected:
    ~ClickCallback() = default;

    Engine::Callback<> callback_;
};

}  // namespace Kestrune
