// The game's toggles: one callback (see click_callback.h) that runs, with a sound, when the value changes.
#pragma once

#include "engine/ui/toggle.h"
#include "framework/ui/click_callback.h"

namespace Kestrune {

class AToggle : public Engine::Toggle, public ClickCallback {
public:
    ButtonSound Sound = ButtonSound::Open;
    /// The check mark's node is active only while the toggle is on.
    bool HideGraphic = false;
    /// An event that does not change the value counts too.
    bool RepeatClick = false;

    void AddClick() final;
    void resetData();
    void OnClickFunction(bool boo);
    /// Turns the toggle on without a sound.
    void TouchCallback();

    void Load(Engine::Fields& fields) override;

protected:
    void OnCreate() override;
    virtual void ShowGraphics(bool isOn);

private:
    bool oldIsOn_ = false;
    bool playSound_ = true;
};

/// A toggle with a second picture for when it is off.
class WToggle final : public AToggle {
public:
    Engine::Ref<Engine::Node> graphic2;

    void Load(Engine::Fields& fields) override;

private:
    void ShowGraphics(bool isOn) override;
};

}  // namespace Kestrune
