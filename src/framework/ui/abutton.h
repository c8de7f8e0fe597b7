// The game's button: one click callback (see click_callback.h), and a sound on every release.
#pragma once

#include "engine/ui/button.h"
#include "framework/ui/click_callback.h"

namespace Kestrune {

class AButton : public Engine::Button, public ClickCallback {
public:
    ButtonSound Sound = ButtonSound::Open;

    void AddClick() final;
    /// Drops the callback. Listeners that others added to `onClick` stay.
    void ResetData();
    void OnClickFunction() { callback_(); }
    /// As a click, without the sound.
    void TouchCallback() { OnClickFunction(); }

    void OnPointerUp(const Engine::PointerEvent& event) override;
    void Load(Engine::Fields& fields) override;
};

}  // namespace Kestrune
