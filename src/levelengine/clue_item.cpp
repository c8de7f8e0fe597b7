/*
 * Sends a collected clue from the scene to the clue bar, and makes clues blink as a hint. Init
 * must run before PlayAni, because the flight uses the collector and host that it stores.
 * PlayAnimation lifts the icon off the clue, takes it to the collector's target and on to the bar
 * cell, and Land passes picture and label to the host. KuangItem blinks the frame that ShowFrame
 * sizes, and Update restarts that hint when the clue's visibility changes.
 */
#include "levelengine/clue_item.h"

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/ui/abutton.h"
#include "levelengine/game_level_4001.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr Vec2 kFlyingIconSize{124, 84};
constexpr float kFrameMargin = 32;
constexpr float kSmallestFrame = 96;
/// Faint, so that the mark of a clue that is found is not taken for a hint.
constexpr float kCollectedFrameAlpha = 0.14F;

void HideImage(const Node& clue) {
    if (const auto image = clue.TryGet<Image>()) image->Disable();
}

void Shine(Node& light) {
    light.Show();
    light.TweenScale(1.5F, 0.3s);
    light.Get<ClipPlayer>()->Play();
}

}  // namespace

REGISTER_COMPONENT(clueItem);

void clueItem::Load(Fields& fields) {
    fields.Read("dialogueGroup", dialogueGroup);
    fields.Read("time", time);
    fields.Read("audioClip", audioClip);
    bool noticed = false;
    fields.Read("noticed", noticed);
    // Alpha 0 leaves the graphic enabled, so IsVisible still counts such a clue as visible.
    if (noticed) GetNode().Get<Graphic>()->SetAlpha(0);
}

void clueItem::OnCreate() {
    wasVisible_ = IsVisible();
    if (!GetNode().Child(0)->Get<Image>()->sprite) throw Error("a clue needs `art` or an `icon`");
}

bool clueItem::IsVisible() const {
    const Graphic* graphic = GetNode().Peek<Graphic>();
    return graphic != nullptr ? graphic->IsEnabled() : GetNode().IsActiveSelf();
}

void clueItem::ShowFrame() const {
    Node& frame = kuangObj();
    const Vec2 size = GetNode().Size() + Vec2{kFrameMargin, kFrameMargin};
    // A clue of 50 by 100 grows to 82 by 132 with the margin, and its width is then raised to the
    // minimum, giving 96 by 132.
    frame.SetSize({std::max(size.x, kSmallestFrame), std::max(size.y, kSmallestFrame)});
    frame.Show();
    Image& image = frame.Get<Image>();
    image.raycastTarget = false;
    image.SetAlpha(IsCollected ? kCollectedFrameAlpha : 1);
}

void clueItem::Update() {
    // A template's click action can enable the image without asking whether the clue is still there.
    if (IsCollected && IsVisible()) HideImage(GetNode());
    if (!IsEnable) return;
    const Ref<KuangItem> hint = GetNode().TryGet<KuangItem>();
    // The exchange stores the present state and returns the last one, so the hint restarts just
    // when the two differ. If the clue has become hidden, StopPlay hides the frame and PlayTipsAni
    // returns without showing it again.
    if (!hint || std::exchange(wasVisible_, IsVisible()) == IsVisible()) return;
    hint->StopPlay();
    hint->PlayTipsAni();
}

void clueItem::Init(Ref<Node> cell, int index, Component& collector, GameLevel4001& host) {
    cell_ = std::move(cell);
    curIndex_ = index;
    collector_ = collector;
    host_ = host;
    IsCollected = true;
}

void clueItem::PlayAni() {
    collector_->StartRoutine(PlayAnimation(this));
}

Routine clueItem::PlayAnimation(Ref<clueItem> clue) {
    const Ref<Node> icon = clue->LiftIcon();
    const Ref<Node> target = clue->collector_->GetNode().Child("Obj_target");
    const Ref<Node> light = target->Child("Obj_light");

    icon->TweenScale(1.5F, 0.2s);
    icon->TweenWorld(target->WorldPosition(), 0.3s).Then(light, [light] { Shine(light); });
    // The move takes 0.3 s and the light then grows for another 0.3 s, which leaves about 0.2 s of
    // rest before the icon flies on.
    co_await 0.8s;

    light->Hide();
    // Shine grew the light to 1.5; without this reset the next clue's light would start at that
    // size and show no growth.
    light->SetScale(1);
    icon->TweenScale(0.6F, 0.2s);
    if (clue->cell_) icon->TweenWorld(clue->cell_->WorldPosition(), 0.2s);
    co_await 0.2s;

    clue->Land(icon);
}

Ref<Node> clueItem::LiftIcon() {
    Node& node = GetNode();
    if (const auto animator = node.TryGet<ClipPlayer>()) animator->Disable();
    node.Get<AButton>()->Disable();
    HideImage(node);
    node.SetScale(1);
    // Init has already set IsCollected, so the frame appears at the faint alpha.
    ShowFrame();

    const Ref<Node> icon = node.Child(0);
    icon->Show();
    icon->anchorMin = icon->anchorMax = {0.5, 0.5};
    icon->SetParent(collector_->GetNode().Child("Obj_par"), Keep::World);
    icon->sizeDelta = kFlyingIconSize;
    icon->rotation = 0;
    return icon;
}

void clueItem::Land(Node& icon) {
    const Ref<Node> label = GetNode().Child("name");
    icon.Hide();
    // The cell copies the picture and the words. The label goes with the icon, which marks the clue as found.
    label->SetParent(icon);
    host_->UpDateData(curIndex_, icon.Get<Image>(), label->Get<Text>(), this);
}

void KuangItem::AddTo(Node& clue) {
    if (!clue.Get<clueItem>()->IsCollected) clue.GetOrAdd<KuangItem>()->PlayTipsAni();
}

void KuangItem::RemoveFrom(const Node& clue) {
    if (const auto hint = clue.TryGet<KuangItem>()) {
        hint->StopPlay();
        hint->DestroyNow();
    }
}

void KuangItem::PlayTipsAni() {
    const clueItem& clue = GetNode().Get<clueItem>();
    if (clue.IsEnable && !clue.IsVisible()) return;
    OpenImg();
    // The check keeps a second call from adding another repeat to one that is still running.
    if (!IsDelayed(&KuangItem::Play)) Repeat(0s, 1s, &KuangItem::Play);
}

void KuangItem::Play() {
    Image& frame = GetNode().Get<Image>("kuang");
    blink_.Kill();
    // Fading out and back in takes 0.5 s + 0.5 s, which fills the 1 s between repeats. The second
    // fade is stored in blink_ too, so that StopPlay can kill whichever half is running.
    blink_ = frame.Fade(0, 0.5s).Then(this, [this, &frame] { blink_ = frame.Fade(1, 0.5s); });
}

void KuangItem::StopPlay() {
    CloseImg();
    CancelDelayed();
    blink_.Kill();
}

void KuangItem::OpenImg() const {
    GetNode().Get<clueItem>()->ShowFrame();
}

void KuangItem::CloseImg() const {
    GetNode().Get<clueItem>()->kuangObj()->Hide();
}

}  // namespace Kestrune
