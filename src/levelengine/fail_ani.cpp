/*
 * Builds the overlay when its layout arrives, and takes one scare at a time from arming to its
 * end. `underWay_` is set for that whole span, while `overdue_` holds a scare whose delay ran out
 * before there was an overlay, so that `Build` can play it. The animation's completion and `Stop`
 * both end in `Finish`.
 */
#include "levelengine/fail_ani.h"

#include "engine/ui/screen.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/utils.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr std::string_view kLayout = "Assets/Adr/Prefab/UI/UIFailani.prefab";
constexpr Vec2 kRestingPlace{-131, -156};

}  // namespace

void FailAni::LoadGo(Node& parent, FailAniType failAniType) {
    uiParent = parent;
    parent.Hide();
    AdrRes::AdrResManager::LoadAssetAsync<Template>(
        kLayout, this, [this, failAniType](const Handle<Template>& layout) { Build(*layout, failAniType); });
}

void FailAni::Build(const Template& layout, FailAniType type) {
    uiFailani = layout.Instantiate(uiParent);
    uiFailani->SetLocalPosition({});
    if (type == FailAniType::zhua) {
        fail_ = uiFailani->Get<Rig>("zhua/SkeletonGraphic (zhua)");
        fail_->GetNode().anchoredPosition = kRestingPlace;
    } else {
        fail_ = uiFailani->Get<Rig>("shandian/SkeletonGraphic (shandian)");
        fail_->GetNode().SetLocalPosition({-503, -259});
        fail_->GetNode().SetScale(2);
    }
    // The rig's parent is the branch of the chosen kind; the overlay above it stays hidden until a
    // scare plays.
    fail_->GetNode().Parent()->Show();
    uiFailani->Hide();
    if (const auto ending = std::exchange(overdue_, std::nullopt)) ShowFail(*ending);
}

void FailAni::Arm(Seconds time, Ending ending) {
    // Must come before `Show`: ending an older scare may hide this very node.
    Stop();
    underWay_ = ending;
    GetNode().Show();
    if (uiFailani) {
        uiFailani->Hide();
        PrepareToDraw(*uiFailani);
    }
    After(time, [this, ending] { ShowFail(ending); });
}

void FailAni::Stop() {
    // Emptied first, so a second call finds nothing to end and leaves the carrier as it is.
    const auto ending = std::exchange(underWay_, std::nullopt);
    if (!ending) return;
    CancelDelayed();
    // Otherwise `Build` would still play the stopped scare when the layout arrives.
    overdue_.reset();
    // Clearing the track drops the completion of a claw in mid-stroke.
    if (fail_) fail_->ClearTrack(0);
    Finish(*ending);
}

void FailAni::ShowFail(Ending ending) {
    if (!uiFailani) {
        overdue_ = ending;
        return;
    }
    uiFailani->Show();
    // What the carrier hides shows again once the claw is done, a second or more from now.
    if (ending == Ending::HideCarrier) PrepareToUncover(GetNode());
    // The rig is used again for each scare, so the last run's track and pose are cleared before
    // the new one starts.
    fail_->ClearTrack(0);
    fail_->SetToSetupPose();
    fail_->Play("animation")->Then(this, [this, ending] {
        underWay_.reset();
        Finish(ending);
    });
    Utils::PlayAudio("jumpscare");
}

void FailAni::Finish(Ending ending) {
    if (fail_) fail_->GetNode().SetLocalPosition(kRestingPlace);
    if (uiFailani) uiFailani->Hide();
    if (ending == Ending::HideCarrier) GetNode().Hide();
}

}  // namespace Kestrune
