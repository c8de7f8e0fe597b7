/*
 * Shows and hides a panel with two answers and runs the action that the scene has set for each.
 * OnShow leads to DelayShow, at once or after a wait, which activates the nodes, clears the answer
 * flags and then fires ShowFinish. Its listeners therefore find the panel active and both flags
 * down. A missing button is passed over when it is set up, shown or labelled.
 */
#include "levelengine/choose_window.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "framework/ui/abutton.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(ChooseWindow)
    .Method("DelayShow", &ChooseWindow::DelayShow)
    .Method("OnClose", &ChooseWindow::OnClose);

void ChooseWindow::Load(Fields& fields) {
    fields.Read("winSide", winsOnRight_, {{"left", false}, {"right", true}});
}

void ChooseWindow::InitEvent() {
    SetUpButton("BtnWin", &ChooseWindow::OnWin);
    SetUpButton("BtnFail", &ChooseWindow::OnFail);
    if (winsOnRight_) {
        // A layout in the template places them in order; without one, they keep the places they were given.
        const Ref<Node> win = Child("BtnWin");
        const Ref<Node> fail = Child("BtnFail");
        // The index of BtnWin is kept before anything moves, because the first move changes it.
        // With BtnWin at 0 and BtnFail at 1, BtnWin goes to 1 and BtnFail then takes the saved 0.
        const int winIndex = win->SiblingIndex();
        win->SetSiblingIndex(fail->SiblingIndex());
        fail->SetSiblingIndex(winIndex);
        std::swap(win->anchoredPosition, fail->anchoredPosition);
    }
}

void ChooseWindow::SetUpButton(std::string_view name, void (ChooseWindow::*answer)()) {
    const Ref<Node> button = GetNode().Find(name);
    if (!button) return;
    button->Get<AButton>()->onClick.Add(this, answer);
    button->sizeDelta = {326, 108};
    if (const auto label = button->TryGetInChildren<Text>(Descendants::All)) {
        label->autoSize = true;
        label->fontSizeMin = 20;
        label->fontSizeMax = 36;
    }
}

void ChooseWindow::OnShow(Seconds delay) {
    if (delay > 0s) {
        After(delay, &ChooseWindow::DelayShow);
    } else {
        DelayShow();
    }
}

void ChooseWindow::DelayShow() {
    SetShown(true);
    OnReset();
    ShowFinish();
}

void ChooseWindow::OnWin() {
    if (isWin) return;
    winAction();
    isWin = true;
}

void ChooseWindow::OnFail() {
    if (isFail) return;
    failAction();
    isFail = true;
}

void ChooseWindow::SetShown(bool shown) const {
    // The buttons are switched one by one as well, since activating the panel alone would not
    // bring back a button that was hidden separately.
    for (const std::string_view path : {".", "BtnFail", "BtnWin"}) {
        if (const Ref<Node> part = GetNode().Find(path)) part->SetActive(shown);
    }
    // An answer that a scene hid last time is back in its place before anyone can tap.
    if (shown) RebuildLayout(GetNode());
}

void ChooseWindow::SetLabel(std::string_view path, std::string_view text) const {
    const Ref<Node> part = GetNode().Find(path);
    if (!part) return;
    if (const auto label = part->TryGetInChildren<Text>(Descendants::All)) label->SetText(std::string(text));
}

}  // namespace Kestrune
