// Wait Here for Mummy. A new tenant of Linden Court brings a mother down from a floor that has no button.
#include <string>

#include "framework/core/parse_int.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The lobby: open the satchel on the bench and read the note in it.
class SceneOne3140 final : public StoryScene {
    void Init() override {
        SetUp({.ending = Ending::ByItsOwnRoad});
        OnSwipe("baobao/drag", Swipe::Up, 4, &SceneOne3140::OpenBag);
        // The close-up is wired once, here, and the tap only opens it. The button starts disabled,
        // so the satchel does nothing until the swipe has run OpenBag.
        SetTap("baobao", [note = WireCloseUp("PictureWindow", 3)] { note->OnShow(); })->Disable();
        Conceal(3);
    }

    void OnFinishDes() override { StartMusic("bgm2"); }

    void OpenBag() {
        Swap("baobao/close", "baobao/open");
        Hide("baobao/drag");
        Prop<AButton>("baobao")->Enable();
    }

    void CheckCondition() override {
        if (isAllCollect()) Win(2s);
    }
};

/// A scene inside the lift, which opens with a ride.
class LiftScene : public StoryScene {
protected:
    enum class Travel { FloorByFloor, Jump };
    enum class Doors { Open, Shut };
    enum class Clues { Shown, Hidden };

    void Init() override {
        // No lift scene leaves the win to this setup: each one calls Win itself as the last step
        // of its own chain of callbacks.
        SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw, .revive = ReviveForm::TestThenBase});
    }

    // Starts the ride and returns at once. The rest of the opening runs as a chain of waits and
    // tweens, each step naming the next.
    virtual void PlayTheOpeningAnimation() = 0;

    void SetAllItems(Clues clues) const {
        for (const Ref<AButton>& item : items) clues == Clues::Shown ? Reveal(item) : Conceal(item);
    }

    /// Brings the floor display to a floor.
    void ShowDianTishuzi(int floor, Travel travel, const Step& finish) {
        // The lit digits are the only record of where the lift is, so the floor is read back from
        // the display on each call. Going from 2 to 5 floor by floor lights 3, 4 and 5 at one, two
        // and three seconds, and finish runs at four. A jump, or a ride to the floor already
        // shown, finishes after one second.
        const int current = CurrentFloor();
        if (current == floor) {
            Wait(1s, finish);
        } else if (travel == Travel::FloorByFloor) {
            Show("diantizhishi");
            Prop("diantizhishi/up")->SetActive(current < floor);
            Prop("diantizhishi/down")->SetActive(floor < current);
            Wait(1s, [this, current, floor, finish] { PassFloor(current, floor, finish); });
        } else {
            // The wait outlives this call and finish is only a reference, so the lambda keeps its
            // own bound step.
            Wait(1s, [this, floor, arrived = finish.OwnedBy(*this)] {
                // All digits go dark before the new ones light up, because CurrentFloor takes the
                // first lit child it meets and a leftover would give the wrong floor.
                for (const Ref<Node>& digits : Prop("diantishuzi")->Children()) digits->Hide();
                Show(Digits(floor));
                arrived();
            });
        }
    }

    /// Slides the doors.
    Tween MenCon(Doors doors) const {
        const bool opens = doors == Doors::Open;
        Prop("men/left")->TweenAnchoredX(opens ? -400 : -94, 1s);
        // Only the right door's tween is returned. Both doors take one second, so a step chained
        // to this one also finds the left door in place. Change the two durations together.
        return Prop("men/right")->TweenAnchoredX(opens ? 417 : 165, 1s);
    }

    Tween StartShake() const { return Content->Shake(3s, {10, 10}, 10); }

private:
    void OnEnterScene(const Payload& param) override {
        StoryScene::OnEnterScene(param);
        PlayTheOpeningAnimation();
    }

    /// Empty for a floor that the display cannot show.
    Ref<Node> Digits(int floor) const { return Prop("diantishuzi")->Find(std::to_string(floor)); }

    // Each child that can be lit must be named with a plain number, since its name is parsed as
    // the floor. With nothing lit the lift counts as being on floor 1.
    int CurrentFloor() const {
        for (const Ref<Node>& digits : Prop("diantishuzi")->Children()) {
            if (digits->IsActiveSelf()) return ParseInt(digits->Name()).value();
        }
        return 1;
    }

    void PassFloor(int current, int floor, const Step& finish) {
        const int next = current < floor ? current + 1 : current - 1;
        // Each floor on the way needs its own digits. Where they are missing the ride ends here
        // and finish is never called, so the opening goes no further.
        if (!Digits(next)) return;
        Swap(Digits(current), Digits(next));
        if (next != floor) {
            // The swap above must come first: this call reads the floor from the display again and
            // would otherwise repeat the same step.
            ShowDianTishuzi(floor, Travel::FloorByFloor, finish);
            return;
        }
        Wait(1s, [this, arrived = finish.OwnedBy(*this)] {
            // The arrows are hidden after the step has run. A step that began another
            // floor-by-floor ride at once would have its arrows hidden by the next line; the
            // present ones start with a door or a shake.
            arrived();
            Hide("diantizhishi");
        });
    }
};

/// A ride that ends face to face with somebody, who must be answered once every clue is in.
class EncounterScene : public LiftScene {
protected:
    // Derived scenes call this first, then do their own wiring. The clues stay hidden until the
    // opening ends and the scene shows them.
    void Init() override {
        LiftScene::Init();
        bubble = WireBubble();
        SetAllItems(Clues::Hidden);
    }

    void Greet(BubbleStyle style) const {
        Say(0);
        bubble->ShowDialogue(Line(0).words, style);
    }

    /// The wrong answer.
    void Provoke(Seconds untilScare) {
        chooser->OnClose();
        Say(1);
        After(untilScare, &EncounterScene::ShowAin);
    }

    /// The props that leave the picture for the failure.
    virtual std::vector<const char*> Actors() const = 0;

    Ref<NQiPaoWindow> bubble;

private:
    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    void ShowAin() {
        for (const char* actor : Actors()) Hide(actor);
        Prop<Text>("Fail/Obj_text/Txt_dialog")->SetText(Line(1).words);
        FailWithScare(Line(1).time + kScareDelay);
    }

    // Undoes ShowAin, using the same list of actors so that whatever was hidden returns. The clues
    // are left alone, so the question is put again directly instead of waiting for CheckCondition.
    void Restore() override {
        for (const char* actor : Actors()) Show(actor);
        chooser->OnReset();
        Ask();
    }
};

/// The fifth floor: pull open the caretaker's bag, pull off his glove, and shut the doors on him.
class SceneTwo3140 final : public EncounterScene {
    static constexpr BubbleStyle kFromTheRight{.isRight = true};

    void Init() override {
        EncounterScene::Init();
        SetTap("pingmu", [this] { Show("pingmu/open"); })->Disable();
        SetTap("pingmu/open", [this] { WireCloseUp("PictureWindow", 3)->OnShow(); });
        WireTug("bg2/baobao", 4, 5);
        WireTug("bg2/shoutao", 3, 6);
        WireChooser(&SceneTwo3140::ShutHimOut, [this] { Provoke(Line(1).time); });
    }

    // The prop needs three children, named Drag, close and open. The clue stays concealed until
    // the pull is made.
    void WireTug(PropId prop, float pixels, int clue) {
        const Ref<Node> tugged = Prop(prop);
        OnSwipe(tugged->Child("Drag"), Swipe::Down, pixels, [this, tugged, clue] {
            Swap(tugged->Child("close"), tugged->Child("open"));
            Reveal(clue);
        });
    }

    void PlayTheOpeningAnimation() override {
        Wait(3s, [this] { ShowDianTishuzi(2, Travel::FloorByFloor, &SceneTwo3140::StopAtTwo); });
    }

    void StopAtTwo() {
        Hide("anniushuzi/2");
        MenCon(Doors::Open).Then(this, [this] { Wait(1.5s, &SceneTwo3140::RideOn); });
    }

    void RideOn() {
        MenCon(Doors::Shut).Then(this, [this] {
            ShowDianTishuzi(5, Travel::FloorByFloor, &SceneTwo3140::StopAtFive);
        });
    }

    void StopAtFive() {
        // The floor's scenery is put in place while the doors are still shut, so that they open on
        // it.
        Swap("anniushuzi/5", "bg2");
        MenCon(Doors::Open).Then(this, &SceneTwo3140::MeetCaretaker);
    }

    void MeetCaretaker() {
        Prop<AButton>("pingmu")->Enable();
        SetAllItems(Clues::Shown);
        // Must follow the line above, which reveals everything. Clues 5 and 6 come back through
        // the tugs on the bag and the glove.
        Conceal(3, 5, 6);
        for (int clue = 4; clue <= 7; ++clue) {
            OnTap(Clue(clue), [this, clue] {
                // Clues 4 to 7 speak through the caretaker's bubble, so each needs at least one
                // entry in its dialogueGroup.
                bubble->ShowDialogue(Clue(clue)->Get<clueItem>()->dialogueGroup.at(0), kFromTheRight);
            });
        }
        Greet(kFromTheRight);
    }

    void ShutHimOut() {
        for (const Ref<AButton>& item : items) Hide(item);
        chooser->OnClose();
        bubble->CloseDialogue();
        MenCon(Doors::Shut).Then(this, [this] { Win(); });
    }

    std::vector<const char*> Actors() const override { return {"bg2/man", "bg2/shoutao", "bg2/baobao"}; }
};

/// The fourteenth floor: steady the lamp, brush the hair from her face, and press the button that she cannot.
class SceneThree3140 final : public EncounterScene {
    void Init() override {
        EncounterScene::Init();
        const auto hair = OnSwipe("nvguitoufa/Drag", Swipe::Left, 3, &SceneThree3140::PartHair);
        hair->Disable();
        // The hair cannot be swiped until clue 3 has been tapped. The swipe then runs PartHair,
        // which reveals clue 7, the last one held back by MeetMother.
        OnTap(Clue(3), [hair] { hair->Enable(); });
        Hide("SkeletonGraphicNvGui");
        WireChooser(&SceneThree3140::TakeHerDown, [this] { Provoke(1s); });
    }

    void PlayTheOpeningAnimation() override {
        Wait(3s, [this] { ShowDianTishuzi(10, Travel::FloorByFloor, &SceneThree3140::Overshoot); });
    }

    void Overshoot() {
        Hide("anniushuzi/10");
        // The jump needs digits for 14 alone; a floor-by-floor ride would also need 11, 12 and 13.
        StartShake().Then(this, [this] { ShowDianTishuzi(14, Travel::Jump, &SceneThree3140::LetHerIn); });
    }

    void LetHerIn() {
        Show("SkeletonGraphicNvGui");
        Prop<ClipPlayer>("dengGroup")->Enable();
        Play("SkeletonGraphicNvGui", "animation2")->Then(this, &SceneThree3140::MeetMother);
    }

    void MeetMother() {
        Greet({.isRight = false});
        // The separate props take over from the animated figure, which is hidden below. The hair
        // must be a prop of its own for the swipe to work on it.
        Show("zhuahen", "nvgui", "toufa", "nvguitoufa");
        Hide("SkeletonGraphicNvGui");
        SetAllItems(Clues::Shown);
        Conceal(7);
        OnTap(Clue(0), &SceneThree3140::SteadyLamp);
    }

    void SteadyLamp() {
        // Ends the clip that LetHerIn started on the lamp, then leaves the lamp in its open state.
        Prop<ClipPlayer>("dengGroup")->Disable();
        Show("dengGroup/open");
        Hide("dengGroup/close", "dengGroup/Image");
    }

    void PartHair() {
        Swap("nvguitoufa/close", "nvguitoufa/open");
        Reveal(7);
        Hide(Clue(3));
    }

    void TakeHerDown() {
        chooser->OnClose();
        Show("anniushuzi/1");
        Win();
    }

    std::vector<const char*> Actors() const override { return {"nvguitoufa", "nvgui"}; }
};

/// The lobby again: mother and daughter meet, and leave once they have been handed the satchel.
class SceneFour3140 final : public LiftScene {
    void Init() override {
        LiftScene::Init();
        OnTap(Clue(0), [this] { Wait(3s, &SceneFour3140::SeeThemOff); });
    }

    void PlayTheOpeningAnimation() override {
        // Arrive runs three seconds in: two here and one in the display, whether or not it already
        // shows 1.
        Wait(2s, [this] { ShowDianTishuzi(1, Travel::Jump, &SceneFour3140::Arrive); });
    }

    void Arrive() {
        Hide("anniushuzi/1");
        MenCon(Doors::Open).Then(this, [this] { Wait(1s, &SceneFour3140::Reunite); });
    }

    void Reunite() {
        Play("SkeletonGraphicNvGui", "animation5")->Then(this, [this] {
            Hide("Girl");
            SetAllItems(Clues::Shown);
        });
    }

    void SeeThemOff() {
        // Strictly one after another: the zoom ends, the satchel goes, the farewell animation
        // plays through, and only then is the scene won.
        Zoom(2, {-132, 333}, 1s).Then(this, [this] {
            Hide(Clue(0));
            Play("SkeletonGraphicNvGui", "animation6")->Then(this, [this] { Win(1s); });
        });
    }

    void Restore() override { Prop<ChooseWindow>("ChooseWindow")->OnReset(); }
};

REGISTER_COMPONENT(SceneOne3140);
REGISTER_COMPONENT(SceneTwo3140);
REGISTER_COMPONENT(SceneThree3140);
REGISTER_COMPONENT(SceneFour3140);

}  // namespace
}  // namespace Kestrune
