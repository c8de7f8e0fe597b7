// The decision panel: a prompt and two answers. The scene decides what they do; the panel only guards each
// against a second tap, and does not close itself.
#pragma once

#include <string_view>

#include "framework/core/anodelet.h"

namespace Kestrune {

class ChooseWindow final : public ANodelet {
public:
    /// What "BtnWin" and "BtnFail" run.
    Engine::Callback<> winAction;
    Engine::Callback<> failAction;
    /// That answer has been given since the panel was last shown or reset.
    bool isWin = false;
    bool isFail = false;
    /// Runs each time the panel has been shown.
    Engine::Signal<> ShowFinish;

    /// Opens it with both answers live: inside the call if the delay is 0.
    void OnShow(Engine::Seconds delay);
    void DelayShow();
    /// Cancels the openings that are still waiting.
    void StopShow() { CancelDelayed(&ChooseWindow::DelayShow); }
    /// Hides the panel and its buttons, so that only `OnShow` brings it back whole.
    void OnClose() { SetShown(false); }
    void OnReset() { isWin = isFail = false; }
    void OnWin();
    void OnFail();

    void SetWinListener(Engine::Callback<> action) { winAction = std::move(action); }
    void SetFailListener(Engine::Callback<> action) { failAction = std::move(action); }
    void SetWinTxt(std::string_view txt) const { SetLabel("BtnWin", txt); }
    void SetFailTxt(std::string_view txt) const { SetLabel("BtnFail", txt); }
    void SetShowTxt(std::string_view txt) const { SetLabel("Obj_text (1)/Txt_dialog", txt); }

    void InitEvent() override;
    void Load(Engine::Fields& fields) override;

private:
    void SetUpButton(std::string_view name, void (ChooseWindow::*answer)());
    void SetShown(bool shown) const;
    void SetLabel(std::string_view path, std::string_view text) const;

    bool winsOnRight_ = false;
};

}  // namespace Kestrune
