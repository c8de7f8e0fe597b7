#include "levelengine/windows.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(PictureWindow).Method("OnShow", &PictureWindow::OnShow);
REGISTER_COMPONENT(PhoneWindow);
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
    if (item_) scene_->ClickClueItem(item_);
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
    if (Items.empty()) InitItem();
    for (const Ref<clueItem>& clue : Items) {
        if (clue->IsCollected) {
            clue->ShowFrame();
        } else if (needShowTips_) {
            KuangItem::AddTo(clue->GetNode());
        }
    }
}

void SceneWindow::Hide() {
    for (const Ref<clueItem>& clue : Items) clue->kuangObj()->Hide();
}

}  // namespace Kestrune
