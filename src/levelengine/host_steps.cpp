/*
 * Holds steps of a level host that work on the nodes they are given and keep no state.
 * `RaiseIntroMask` makes the mask opaque and wordless, and `TellIntro` then writes the words and
 * fades everything out, so they run in that order.
 */
#include "levelengine/host_steps.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levelengine/clue_item.h"
#include "levelengine/dialogue.h"

namespace Kestrune {

using namespace Engine;

void RaiseIntroMask(const Node& host) {
    Image& mask = host.Get<Image>("Obj_mask");
    Text& description = host.Get<Text>("Obj_mask/Txt_des");
    // The intro of a scene that was skipped may have left them fading.
    Tween::KillAllOf(mask);
    Tween::KillAllOf(description);
    mask.SetAlpha(1);
    description.SetText("");
    mask.GetNode().Show();
}

Routine TellIntro(Ref<Node> host, std::string words, Seconds narration) {
    const Ref<Image> mask = host->Get<Image>("Obj_mask");
    const Ref<Text> description = host->Get<Text>("Obj_mask/Txt_des");
    description->GetNode().Show();
    SetWords(description, words);
    description->fontSize = 30;
    description->color = kWhite.WithAlpha(0);
    co_await 0.3s;
    description->Fade(1, 0.5s);
    // The fade-in runs within this wait: for a 3 s narration the words are fully visible for 3.5
    // of the 4 s.
    co_await (narration + 1s);
    mask->Fade(0, 0.5s);
    description->Fade(0, 0.5s);
    Publish(EventId_CloseTopAndBom, true);
    // As long as both fades, so hiding the mask does not cut them short.
    co_await 0.5s;
    mask->GetNode().Hide();
}

void StartHintFrames(const Node& itemRoot) {
    for (const Ref<Node>& clue : itemRoot.Children()) {
        // A child without a "name" node is not treated as a clue and gets no frame.
        if (clue->Find("name")) KuangItem::AddTo(clue);
    }
}

}  // namespace Kestrune
