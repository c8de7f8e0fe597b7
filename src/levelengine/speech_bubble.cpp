/*
 * Shows spoken lines in bubbles, typed out or whole, and hides them after their time.
 * `NQiPaoWindow` gets its layout from an asynchronous load that `LoadGo` starts, and a line asked
 * for earlier waits for it. From there `Show` prepares the bubble and starts `ShowText`, which
 * types, calls `finish`, waits, calls `ondisappear` and closes. `QiPaoWindow` has its label in its
 * own template, so it types at once and has no callbacks.
 */
#include "levelengine/speech_bubble.h"

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "framework/core/adr_res_manager.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr std::string_view kLayout = "Assets/Adr/Prefab/UI/NQiPaoWindow.prefab";
constexpr std::string_view kLabel = "Say/SayTmp";

/// Types the words out, or with no time for a character shows them whole.
Routine Write(Ref<Text> label, std::string words, Seconds perCharacter) {
    if (perCharacter == 0s) {
        label->SetText(words);
        co_return;
    }
    label->SetText("");
    // Waits end on a frame, so each makes up for what the one before it overran.
    Seconds due = Runtime::Current().Time();
    // Splitting by character rather than by byte keeps a multi-byte character from appearing in
    // broken pieces.
    for (const std::string& character : Utf8::Split(words)) {
        label->SetText(label->GetText() + character);
        due += perCharacter;
        // Starting from 0 at 0.02 s a character, a first wait that ends on a frame at 0.032 s is
        // followed by one of 0.008 s, because the second character is due at 0.04 s.
        co_await (due - Runtime::Current().Time());
    }
}

}  // namespace

REGISTER_COMPONENT(QiPaoWindow);

void NQiPaoWindow::LoadGo(Node& parent) {
    const auto build = [this, holder = Ref<Node>(parent)](const Handle<Template>& layout) {
        bubble_ = layout->Instantiate(holder);
        bubble_->Hide();
        // `bubble_` is set by now, so `Show` displays the line instead of storing it again.
        if (auto line = std::exchange(waiting_, std::nullopt)) Show(std::move(*line));
    };
    AdrRes::AdrResManager::LoadAssetAsync<Template>(kLayout, this, build);
}

void NQiPaoWindow::ShowDialogue(std::string str, BubbleStyle style, Callback<> finish,
                                Callback<> ondisappear) {
    Show({std::move(str), style, std::move(finish), std::move(ondisappear)});
}

void NQiPaoWindow::Show(Line line) {
    if (!bubble_) {
        // There is room for one line: a second request before the layout arrives replaces the
        // first, whose callbacks then never run.
        waiting_ = std::move(line);
        return;
    }
    // Two routines at work would both append to the same label.
    typing_.Stop();
    bubble_->Show();
    bubble_->Get<Text>(kLabel)->SetText("");
    bubble_->Child("Say")->sizeDelta.x = line.style.width;
    isRight_ = line.style.isRight;
    GetNode().Show();
    // The new number tells a line that is still in `ShowText` that it has been replaced.
    typing_ = StartRoutine(ShowText(std::move(line), ++lineNumber_));
}

Routine NQiPaoWindow::ShowText(Line line, int number) {
    // Either callback may start the next line, which this one must then leave alone.
    co_await Write(bubble_->Get<Text>(kLabel), line.words, line.style.isOBO ? 0.02s : 0s);
    line.finish();
    co_await line.style.duaring;
    if (number == lineNumber_) line.ondisappear();
    if (number == lineNumber_) CloseDialogue();
}

void NQiPaoWindow::CloseDialogue() {
    if (bubble_) bubble_->Hide();
}

void NQiPaoWindow::LateUpdate() {
    if (!bubble_ || !bubble_->IsActiveSelf()) return;
    Node& box = bubble_->Child("Say");
    // The words may have changed since the last layout, and the tail is placed from the size read
    // below.
    RebuildLayout(box);
    const float side = isRight_ ? 1 : -1;
    Node& tail = bubble_->Child("Jiantou");
    // A box of 350 by 120 puts the tail at x 67.5 on the right or -67.5 on the left, and at y -38.
    // The negative scale mirrors it.
    tail.anchoredPosition = {side * (box.Size().x / 4 - 20), -8 - box.Size().y / 4};
    tail.scale.x = side;
}

void QiPaoWindow::ShowDialogue(std::string str, BubbleStyle style) {
    GetNode().Show();
    typing_.Stop();
    typing_ = StartRoutine(ShowText(std::move(str), style));
}

Routine QiPaoWindow::ShowText(std::string str, BubbleStyle style) {
    co_await Write(Get<Text>(kLabel), str, style.isOBO ? 0.1s : 0s);
    co_await style.duaring;
    CloseDialogue();
}

}  // namespace Kestrune
