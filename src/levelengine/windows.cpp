/*
 * Opens and closes the windows over a scene and passes their clues on to it. A `PictureWindow`
 * ignores taps until `OpenClose` has run, then hides, runs `trigger` and collects its clue. A
 * `SceneWindow` needs `Init` before `Show`, since binding its clues uses `scene_`. `CloseCross`
 * works by itself, following the picture each frame.
 */
#include "levelengine/windows.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(PictureWindow).Method("OnShow", &PictureWindow::OnShow);
REGISTER_COMPONENT(PhoneWindow);
REGISTER_COMPONENT(CloseCross);
REGISTER_COMPONENT(SceneWindow)
    .Method("Open", &SceneWindow::Open)
    .Method("Show", &SceneWindow::Show)
    .Method("Hide", &SceneWindow::Hide);

void PictureWindow::InitEvent() {
    btn = GetNode().TryGet<AButton>();
    if (btn) {
        btn->onClick.Add(this, &PictureWindow::Close);
    } else {
        Log::Error("PictureWindow is never add AButton component");
    }
}

void PictureWindow::OnShow() {
    GetNode().Show();
    After(1s, &PictureWindow::OpenClose);
}

void PictureWindow::SetTriggerClueItem(SceneObjectBase& scene, Node& item) {
    scene_ = scene;
    item_ = item;
}

void PictureWindow::Close() {
    if (!canClose_) return;
    GetNode().Hide();
    trigger();
    // `item_` and `scene_` are set together, so this one test covers both. A window without a clue
    // just closes.
    if (item_) scene_->ClickClueItem(item_);
}

void CloseCross::StandOnCorner() {
    Node& cross = GetNode();
    const Ref<Node> parent = cross.Parent();
    const std::vector<Ref<Node>> children = parent->Children();
    const auto picture = std::ranges::find_if(children, [&](const Ref<Node>& child) {
        return &*child != &cross && child->Peek<Image>() != nullptr;
    });
    // With the picture hidden, the cross keeps its last place.
    if (picture == children.end() || !(*picture)->IsActiveSelf()) return;
    const std::optional<Vec2> corner = parent->WorldToLocal((*picture)->WorldBounds().max);
    // Each axis is capped separately: a corner at (340, 150) with a limit of (300, 200) gives
    // (300, 150).
    if (corner) cross.SetLocalPosition({std::min(corner->x, limit_.x), std::min(corner->y, limit_.y)});
}

void SceneWindow::Init(SceneObjectBase& objBase) {
    scene_ = objBase;
    Subscribe(EventId_ShowAnswer, &SceneWindow::ShowTips);
    InitItem();
}

void SceneWindow::InitItem() {
    Items = GetNode().GetAllInChildren<clueItem>();
    for (const Ref<clueItem>& clue : Items) scene_->BindClue(clue->GetNode().Get<AButton>());
}

void SceneWindow::Open() {
    GetNode().Show();
    Show();
}

void SceneWindow::Show() {
    // A list that is already filled is kept, so its buttons are not bound a second time.
    if (Items.empty()) InitItem();
    for (const Ref<clueItem>& clue : Items) {
        if (clue->IsCollected) {
            clue->ShowFrame();
        } else if (needShowTips_) {
            // `ShowTips` only sets the flag, so an open window gets these frames at its next
            // `Show`.
            KuangItem::AddTo(clue->GetNode());
        }
    }
}

void SceneWindow::Hide() {
    for (const Ref<clueItem>& clue : Items) clue->kuangObj()->Hide();
}

}  // namespace Kestrune
