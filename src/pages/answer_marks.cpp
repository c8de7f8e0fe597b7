/*
 * Shows a mark by making its node visible and playing its clip; the overloads that take a callback
 * also start a timer that hands control back to the caller.
 */
#include "pages/answer_marks.h"

#include "engine/anim/clip_player.h"
#include "engine/scene/registry.h"
#include "framework/core/audio_config.h"
#include "framework/core/utils.h"

namespace Kestrune {

using namespace Engine;

// OnShow is overloaded, so the spelled-out pointer type is needed to pick the one without a
// callback.
REGISTER_COMPONENT(RightItem).Method<void (RightItem::*)()>("OnShow", &RightItem::OnShow);
REGISTER_COMPONENT(WrongItem).Method<void (WrongItem::*)()>("OnShow", &WrongItem::OnShow);

void AnswerMark::Appear() {
    GetNode().Show();
    GetNode().Get<ClipPlayer>()->Play();
}

void AnswerMark::ReportAfter(Seconds delay, Callback<> ac) {
    cb = std::move(ac);
    After(delay, &AnswerMark::WaitForAni);
}

void RightItem::OnShow(Callback<> ac) {
    GetNode().SetScale(1);
    Appear();
    ReportAfter(0.5s, std::move(ac));
    Utils::PlayAudio(AudioConfig::Pass);
}

void WrongItem::OnShow() {
    GetNode().SetScale(1);
    Appear();
}

void WrongItem::OnShow(Callback<> ac) {
    Appear();
    ReportAfter(0.25s, std::move(ac));
    // An earlier scale tween left running would compete with this pop-in for the scale.
    GetNode().KillTweens();
    GetNode().SetScale(0);
    GetNode().TweenScale(1, 0.1s).SetEase(Ease::OutBack);
}

}  // namespace Kestrune
