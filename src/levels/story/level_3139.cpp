// Engaged. Tom's sister has not come out of the park toilets, where something in the pipes borrows voices.
#include "engine/scene/runtime.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Two messages from Bea, each answered by sending the draft that follows it.
class Phone3139 final : public PhoneWindow {
public:
    // The callback is kept until both messages have been answered. The exchange goes round
    // Receive, Draft and Send twice, as turn 0 and then turn 1, and waits in Draft for the player
    // to press the send button.
    void ShowPhone(Callback<> finish) override {
        finish_ = std::move(finish);
        GetNode().Show();
        Receive(0);
    }

private:
    // The turn is also a child index: Bea's message, the draft and the sent reply must each stand
    // at the same position under their own parent.
    void Receive(int turn) {
        Tween::Wait(*this, 1s).Then(this, [this, turn] {
            Child("Phone/SayContent/Taren")->Child(turn)->Show();
            Tween::Wait(*this, 1s).Then(this, [this, turn] { Draft(turn); });
        });
    }

    void Draft(int turn) {
        Child("Phone/FaSongContent")->Child(turn)->Show();
        Get<AButton>("Phone/FaSongBtn")->onClick.Add(this, [this, turn] { Send(turn); });
    }

    void Send(int turn) {
        Child("Phone/FaSongContent")->Child(turn)->Hide();
        Child("Phone/SayContent/Ziji")->Child(turn)->Show();
        // Without this, the listener from turn 0 would still be on the button in turn 1, and one
        // tap would run Send(0) again beside Send(1).
        Get<AButton>("Phone/FaSongBtn")->onClick.Clear();
        if (turn == 0) {
            Receive(1);
        } else {
            Tween::Wait(*this, 3s).Then(this, &Phone3139::PutAway);
        }
    }

    void PutAway() {
        // The callback may be empty. In the attendant's room it collects clue 5.
        if (finish_) finish_();
        GetNode().Hide();
    }

    Callback<> finish_;
};

/// What the three scenes share: the music, the claw and the form of the revive.
class ToiletScene : public StoryScene {
protected:
    void Init() override {
        SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw, .revive = ReviveForm::TestThenBase});
    }

    /// The end of a failure that has already shown its ghost.
    void ShowAin() { FailWithScare(0.5s, 0s); }

private:
    void OnFinishDes() override { StartMusic("bgm4"); }
};

/// Outside: read the notice, and take the dark door rather than the one that Bea's voice comes from.
class SceneOne3139 final : public ToiletScene {
    void Init() override {
        ToiletScene::Init();
        Conceal(1);
        SetTap("Gonggao", [notice = WireCloseUp("PictureWindow", 1)] { notice->OnShow(); });
        WireChooser(&SceneOne3139::JinRuNanCe, &SceneOne3139::JinRuNvCe);
    }

    void CheckCondition() override {
        if (CollectedCount() > 4) Ask();
    }

    void JinRuNanCe() { Win(); }

    void JinRuNvCe() {
        chooser->OnClose();
        Say(0);
        FailWithScare(1s);
    }

    // The wrong answer closed the panel, so a revive has to ask again. The stalls leave their
    // panel open and reset it instead.
    void Restore() override { Ask(0.5s); }
};

/// The stalls: unseal the second, search the third and run the tap, then choose the first. "BtnFail" wins.
class SceneTwo3139 final : public ToiletScene {
    // The props unlock one another. Tapping clue 2 frees the seal, tearing the seal reveals clue
    // 1, and tapping clue 1 opens the second door. Opening the third door reveals clue 3 and frees
    // "DaKaiMaTongBtn", which leads to clue 4. "ShuiLongTouBtn" stands apart and leads to clue 8.
    void Init() override {
        ToiletScene::Init();
        bubble_ = WireBubble();
        Prop<AButton>("DaKai2HMenBtn")->Disable();
        OnTap(Clue(2), [this] { Prop<AButton>("JieKaiFengTiaoBtn")->Enable(); });
        OnTap(Clue(1), &SceneTwo3139::OpenSecondDoor);
        OnTap("JieKaiFengTiaoBtn", &SceneTwo3139::TearSeal)->Disable();
        OnTap("DaKai3HMenBtn", &SceneTwo3139::OpenThirdDoor);
        OnTap("DaKaiMaTongBtn", [this] { Work("DaKaiMaTongBtn", "SkeletonGraphic WC", 4); })->Disable();
        OnTap("ShuiLongTouBtn", [this] {
            Work("ShuiLongTouBtn", "SkeletonGraphic ShuiChi", 8);
            Show("SkeletonGraphic ShuiChi");
        });
        WireChooser(&SceneTwo3139::XuanZe2HaoMne, &SceneTwo3139::XuanZe1HaoMne);
        Conceal(1, 3, 4, 8);
    }

    void TearSeal() {
        Swap(Prop("FengTiao")->Child(0), Prop("FengTiao")->Child(1));
        Prop<AButton>("JieKaiFengTiaoBtn")->Disable();
        Reveal(1);
    }

    void OpenSecondDoor() {
        Hide("FengTiao");
        Swap(Prop("2HMen")->Child(0), Prop("2HMen")->Child(1));
    }

    void OpenThirdDoor() {
        Hide(Prop("3HMen")->Child(1));
        Reveal(3);
        Prop<AButton>("DaKaiMaTongBtn")->Enable();
        Prop<AButton>("DaKai3HMenBtn")->Disable();
        // The open door's button also stops taking hits, besides no longer answering them.
        SetHittable("DaKai3HMenBtn", false);
    }

    /// Uses up the button; the clue comes out when the fitting has finished moving.
    void Work(PropId button, PropId fitting, int clue) {
        // Disabled before the animation starts, so that a second tap cannot play it again and
        // reveal the clue twice.
        Prop<AButton>(button)->Disable();
        Play(fitting)->Then(this, [this, clue] { Reveal(clue); });
    }

    void CheckCondition() override {
        if (CollectedCount() > 9) Ask();
    }

    void XuanZe1HaoMne() { Win(); }

    void XuanZe2HaoMne() {
        Zoom(2, {740, -520}, 1s).Then(this, [this] {
            // The target is the one the zoom was given, so this tween serves as a half-second
            // pause before the ghost rises.
            Content->TweenAnchored({740, -520}, 0.5s).Then(this, &SceneTwo3139::RaiseGhost);
        });
    }

    void RaiseGhost() {
        Say(0);
        const Ref<Rig> ghost = Prop<Rig>("SkeletonGraphic Gui");
        ghost->ClearTracks();
        Show(ghost);
        Play(ghost)->Then(this, [this] {
            bubble_->ShowDialogue(Line(0).words, {.duaring = 3s, .width = 200});
            Show("GuiShou");
            // The wait is as long as the spoken line, but it is counted from the end of the
            // ghost's animation and not from the moment the line began.
            After(ClipTime(0), &SceneTwo3139::ShowAin);
        });
    }

    void Restore() override {
        chooser->OnReset();
        Content->TweenScale(1, 1s);
        Hide("SkeletonGraphic Gui", "GuiShou");
    }

    Ref<NQiPaoWindow> bubble_;
};

/// The attendant's room: answer the phone, hand her the tissues and not the talisman, then knock three times.
class SceneThree3139 final : public ToiletScene {
public:
    // Length of one full swing of the falling talisman, and the angle it reaches to either side.
    // These are starting values, which Load passes to the scene's fields for reading.
    Seconds swingDuration = 1s;
    float swingAngle = 30;

    void Load(Fields& fields) override {
        ToiletScene::Load(fields);
        fields.Read("swingDuration", swingDuration);
        fields.Read("swingAngle", swingAngle);
    }

private:
    // Talisman and tissues share this box, so what is dropped decides the outcome, not where. A
    // drop at (170, -200) lands in her hand; one at (210, -200) misses it.
    static constexpr DropBox kOpenHand{.x = {140, 200}, .y = {-276, -166}};

    void Init() override {
        ToiletScene::Init();
        // Set by hand because WireChooser does not run until the question at the door. The
        // talisman can fail the scene before that, and Restore then needs the chooser.
        chooser = Prop<ChooseWindow>("ChooseWindow");
        attendant_ = Prop("SkeletonGraphicGS");
        Conceal(5, 6, 7);
    }

    void FixedUpdate() override {
        // The key knocks through the same method as the answers, and so moves the same count.
        if (Engine::Runtime::Current().WasKeyPressed("A")) ClickBtnMen();
    }

    // Clues 5, 6 and 7 start concealed, so the first five finds are other clues. The phone then
    // supplies clue 5 as the sixth find, the attendant brings clue 6 as the seventh, and the
    // tissues bring clue 7 as the eighth, which leads to the door. Nothing starts at seven,
    // because the player is then choosing what to hand over.
    void CheckCondition() override {
        if (CollectedCount() == 5) RingPhone();
        if (CollectedCount() == 6) ShowAttendant();
        if (CollectedCount() >= 8) AskAtTheDoor();
    }

    void RingPhone() {
        Swap(Prop("Phone")->Child(0), Prop("Phone")->Child(1));
        OnTap("Phone", [this] {
            // Cleared first, so that another tap cannot start the messages over while they are
            // running.
            Prop<AButton>("Phone")->onClick.Clear();
            Prop<Phone3139>("PhoneWindow")->ShowPhone({this, [this] { Collect(5); }});
        });
    }

    void ShowAttendant() {
        Say(0);
        Show(attendant_, "SayContent1");
        Play(attendant_)->Then(this, [this] {
            Reveal(6);
            OnTap(Clue(6), [this] { ShowLuoXiaAni().Then(this, &SceneThree3139::FreeOfferings); });
        });
    }

    /// The talisman flutters down.
    Tween ShowLuoXiaAni() {
        const Ref<Node> talisman = Prop("futie");
        const auto swing = [&](float angle, Seconds length) {
            return talisman->TweenRotation(angle, length).SetEase(Ease::InOutQuad);
        };
        talisman->rotation = -swingAngle;
        Sequence(*talisman)
            .Append(swing(swingAngle, swingDuration))
            .Append(swing(-swingAngle, swingDuration))
            .Append(swing(60, swingDuration * 0.5));
        // The fall lasts as long as the three swings together: with a swing of 1s, 1 + 1 + 0.5 =
        // 2.5s. The caller waits on this tween, so the offerings are wired once the talisman has
        // landed.
        return talisman->TweenAnchoredY(-150, swingDuration * 2.5);
    }

    void FreeOfferings() {
        OnDrop("futie", kOpenHand, &SceneThree3139::GiveTalisman)->Enable();
        OnDrop("zhijin", kOpenHand, &SceneThree3139::GiveTissues)->Enable();
    }

    void GiveTalisman() {
        Hide("futie");
        StepAside();
        // Tells Restore that she was sent away by the talisman and must be brought back, since the
        // tissues have still to be given.
        hasBanishedHer_ = true;
        PlayFailGuiAnim();
    }

    void GiveTissues() {
        // Once the tissues are accepted, the talisman can no longer be handed over.
        Prop<DragItem>("futie")->Disable();
        Hide("zhijin");
        StepAside();
        Reveal(7);
    }

    void StepAside() {
        Prop<DragItem>("futie")->returnBackAuto = false;
        Hide("SayContent1");
        attendant_->TweenLocalX(439, 1s);
    }

    void AskAtTheDoor() {
        Ask();
        const Step fatal = &SceneThree3139::PlayFailGuiAnim;
        const auto knock = [this](const char* panel, const char* next) {
            return [this, panel, next] {
                ClickBtnMen();
                Prop<ChooseWindow>(panel)->OnClose();
                Prop<ChooseWindow>(next)->OnShow(kChooserDelay);
            };
        };
        // The way through is second answer, first, first, second. The first three of these knock
        // and pass on to the next panel, which makes three knocks; the fourth finds Bea. Any other
        // answer goes to the shared failure.
        WireChooser(fatal, knock("ChooseWindow", "ChooseWindow1"));
        WireChooser(knock("ChooseWindow1", "ChooseWindow2"), fatal, "ChooseWindow1");
        WireChooser(knock("ChooseWindow2", "ChooseWindow3"), fatal, "ChooseWindow2");
        WireChooser(fatal, &SceneThree3139::FindBea, "ChooseWindow3");
    }

    /// A knock. A fourth makes no sound, and starts the count again.
    void ClickBtnMen() {
        // The silent call leaves the count at 1, not 0. Calls 1 to 3 sound and call 4 is silent,
        // then 5 and 6 sound and 7 is silent.
        if (knocks_ >= 3) {
            knocks_ = 1;
            return;
        }
        ++knocks_;
        Show("Obj_qiao");
        Wait(0.1s, [this] { Hide("Obj_qiao"); });
        PlaySound("door");
    }

    void FindBea() {
        Show("WinObj");
        Win(2s);
    }

    // The shared failure for the talisman and for each wrong answer at the door. Zoom, ghost and
    // scare follow one another, each started by the end of the step before.
    void PlayFailGuiAnim() {
        Say(1);
        Zoom(2, {-740, -519}, 1s).Then(this, [this] {
            Show("SayContent", "SkeletonGraphicGui");
            Play("SkeletonGraphicGui")->Then(this, [this] { After(1s, &SceneThree3139::ShowAin); });
        });
    }

    void Restore() override {
        Hide("SayContent", "SkeletonGraphicGui");
        chooser->OnReset();
        Content->TweenScale(1, 1s);
        // After a wrong answer at the door she stays aside, unless the talisman was used earlier.
        // Otherwise she is put back by hand, because StepAside moved her away.
        if (!hasBanishedHer_) return;
        Place(attendant_, {206, -259});
        Show(attendant_);
        Play(attendant_);
    }

    Ref<Node> attendant_;
    bool hasBanishedHer_ = false;
    int knocks_ = 0;
};

REGISTER_COMPONENT(Phone3139);
REGISTER_COMPONENT(SceneOne3139);
REGISTER_COMPONENT(SceneTwo3139);
REGISTER_COMPONENT(SceneThree3139);

}  // namespace
}  // namespace Kestrune
