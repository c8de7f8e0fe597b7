// A button that fires once it has been held long enough. A short tap is still an ordinary click.
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "framework/ui/click_callback.h"

namespace Kestrune {

class LongPressButton : public Engine::Button {
public:
    Engine::Seconds my_longPressTime{1};

    void SetpPressTime(Engine::Seconds time) { my_longPressTime = time; }
    template <class Owner, class Function>
    void SetClickCallback(const Owner& owner, Function function) {
        plain_ = {owner, std::move(function)};
    }
    /// Wins over the plain form.
    template <class Owner, class Function, class T>
    void SetClickCallback(const Owner& owner, Function function, T data) {
        withData_ = BindData(owner, std::move(function), std::move(data));
    }
    /// For the release of a press that fired.
    template <class Owner, class Function>
    void SetPinterUpCb(const Owner& owner, Function function) {
        released_ = {owner, std::move(function)};
    }
    /// Drops both forms of the long-press callback, but not that of the release.
    void ResetData();
    void OnClickFunction();
    /// Of the last press.
    Engine::Vec2 GetWorldPosition() const { return pressPosition_; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;
    void Load(Engine::Fields& fields) override;

protected:
    void OnDisable() override;

private:
    void Update() override;

    /// Set while a press is being timed.
    std::optional<Engine::Seconds> pressedAt_;
    bool hasFired_ = false;
    Engine::Vec2 pressPosition_;
    Engine::Callback<> plain_;
    Engine::Callback<> withData_;
    Engine::Callback<> released_;
};

}  // namespace Kestrune
