// One New Message. His girlfriend and his sister drowned on their way to him, and he has not played their
// call.
#include <array>
#include <string>

#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Each scene ends in a question, and a wrong answer ends in the claw.
class QuestionScene : public StoryScene {
public:
    void PlayAudio() { StartMusic("bgm4"); }

protected:
    // Shared by the three scenes. Each override must call it first, then wire its own props and
    // answers.
    void Init() override { SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw}); }

    void Restore() override { chooser->OnReset(); }
};

/// The café: move the menu off the newspaper, then turn down Mara's lift.
class SceneOne3146 final : public QuestionScene {
public:
    // Reached by its registered name. Until it runs, clue "6" stays hidden and the count cannot
    // get to six.
    void SetState() { Reveal("6"); }

private:
    void Init() override {
        QuestionScene::Init();
        Prop<AButton>("click")->Disable();
        Conceal("6");
        qipao = WireBubble("bubble");
        WireChooser([this] { Win(); }, &SceneOne3146::OnFail);
    }

    void OnFinishDes() override { PlayAudio(); }

    // Five clues free the "click" button, and the sixth brings the question. The question comes up
    // at once and the bubble 2 s later, so the line is heard while the panel is open.
    void CheckCondition() override {
        if (CollectedCount() == 5) Prop<AButton>("click")->Enable();
        if (CollectedCount() == 6) {
            After(2s, &SceneOne3146::ShowBubble);
            Ask();
        }
    }

    void ShowBubble() {
        Say(0);
        qipao->ShowDialogue(Line(0).words, {.duaring = 5s});
    }

    // Hides the "nvyou" node, which is why Restore has to show it again.
    void OnFail() {
        Hide("nvyou");
        FailWithScare(2s);
        Say(1);
    }

    void Restore() override {
        QuestionScene::Restore();
        Show("nvyou");
    }

    Ref<NQiPaoWindow> qipao;
};

/// The bedsit: open everything that has been shut or muffled, and listen to the television.
class SceneTwo3146 final : public QuestionScene {
public:
    // Reached by its registered name. It puts the ghost on the screen, then gives out the last
    // hidden clue.
    void ShowJump() {
        Showdianshi();
        Reveal("9");
    }

private:
    static constexpr const char* kDoorGhost = "SkeletonGraphic (guihun)";
    static constexpr const char* kScreenGhost = "SkeletonGraphic (dianshigui)";
    static constexpr std::array kCotton{"mianhua", "mianhua1", "mianhua2"};

    void Init() override {
        QuestionScene::Init();
        // Each has its own way back: "4" by the Dg_lianzi drop, "2" by the door, "8" by the third
        // wad and "9" by ShowJump.
        Conceal("2", "4", "8", "9");
        OnDrop("Dg_lianzi", {.x = {-400, -70}, .y = {-500, 420}}, [this] {
            Hide("lianzi");
            Reveal("4");
        });
        OnRelease<DragItemLeftRight>("men", &SceneTwo3146::OpenDoor);
        // `wad` is captured by value because the loop variable is gone when the drag ends. The
        // wads stay disabled until seven clues are found.
        for (const char* wad : kCotton) OnRelease(wad, [this, wad] { PullCotton(wad); })->Disable();
        WireChooser([this] { Win(); }, &SceneTwo3146::OnFail);
        Hide(kScreenGhost, "xuehua");
    }

    void OnFinishDes() override { Loop(kDoorGhost); }

    void OpenDoor() {
        HideShowKuang(0);
        Hide("men", kDoorGhost);
        Reveal("2");
    }

    // The wad is hidden as it is counted, so three different ones are needed to reach clue "8".
    void PullCotton(PropId wad) {
        Hide(wad);
        ++MoveTime;
        Set8State();
    }

    void Set8State() {
        if (MoveTime == 3) Reveal("8");
    }

    // The steps hang on the count. Seven frees the wads, and the third wad reveals "8"; eight
    // shows "xuehua"; ShowJump then reveals "9", and nine brings the question after 1.8 s.
    void CheckCondition() override {
        if (CollectedCount() == 9) After(1.8s, &SceneTwo3146::ShowChooseWindow);
        // Clue "1" freezes the ghost at the door in its pose; OpenDoor is what hides it.
        if (IsCollected("1")) Prop<Rig>(kDoorGhost)->timeScale = 0;
        if (CollectedCount() == 7) {
            for (const char* wad : kCotton) Prop<DragItem>(wad)->Enable();
        }
        if (CollectedCount() == 8) Show("xuehua");
    }

    void Showdianshi() {
        Swap("xuehua", kScreenGhost);
        Say(0);
        Loop(kScreenGhost);
    }

    void OnFail() {
        Say(1);
        FailWithScare(2s);
    }

    int MoveTime = 0;
};

/// The café, flooded: go with neither of them, but charge the phone and play the message.
class SceneThree3146 final : public QuestionScene {
public:
    // The only step in this scene that wins. It is reached by its registered name, after the phone
    // has been put on charge.
    void ShowPhone() {
        Show(kCover);
        Win(3s);
    }

private:
    static constexpr const char* kSister = "SkeletonGraphic (meimei)";
    static constexpr const char* kGirlfriend = "SkeletonGraphic (nvyou)";
    static constexpr const char* kCover = "view/Viewport/Btn_phone";

    void Init() override {
        QuestionScene::Init();
        failAni1 = WireScare("Fail1");
        Hide("bubble", "bubble1", kCover);
        // Both answers lose. They differ in who vanishes, which scare plays and which line is
        // spoken.
        WireChooser([this] { GoWith(kSister, failAni1, 2); }, [this] { GoWith(kGirlfriend, failAni, 3); });
        Dg_phone = OnDrop("click", {.x = {-300, -200}, .y = {50, 250}}, &SceneThree3146::ChargePhone);
        Dg_phone->Disable();
    }

    // The second line is a delayed call, so a clue found in the first 2 s cancels it through
    // Interrupt.
    void OnFinishDes() override {
        Say(0);
        Speak("bubble", Line(0).words, 2s);
        After(2s, &SceneThree3146::OnShowBegin);
    }

    void OnShowBegin() {
        Say(1);
        Speak("bubble1", Line(1).words, 1.6s);
    }

    // `bubble` is kept as a bare pointer until the delay is over, so pass a literal or other
    // lasting text, not the c_str of a temporary.
    void Speak(const char* bubble, const std::string& words, Seconds kept) {
        Show(bubble);
        Prop(bubble)->Get<Text>("bubbleTxt")->SetText(words);
        After(kept, [this, bubble] { Hide(bubble); });
    }

    // Index 0 stands for clue "1". Clues "1" to "3" speak in "bubble" and "4" to "6" in "bubble1";
    // clue "4" has index 3, so it takes the second. GetState keeps an old clue from speaking again
    // at the next check.
    void CheckCondition() override {
        for (std::size_t index = 0; index < GetState.size(); ++index) {
            if (GetState[index] || !GetItemState(std::to_string(index + 1))) continue;
            GetState[index] = true;
            Interrupt(index < 3 ? "bubble" : "bubble1");
        }
        if (CollectedCount() == 6) {
            Dg_phone->Enable();
            Ask();
        }
    }

    /// One of them cuts the other short with the remark of the clue just found.
    void Interrupt(const char* bubble) {
        // Pending hides must go first. If a bubble opened at 0 s is due to close at 2 s and a clue
        // at 1.5 s reopens it, the old hide would end the new remark after half a second.
        CancelDelayed();
        Hide("bubble", "bubble1");
        Speak(bubble, Txt_dialog->GetText(), 1s);
    }

    // Putting the phone on charge replaces an answer, so the open question is hidden. The win
    // itself waits for ShowPhone.
    void ChargePhone() {
        HideShowKuang();
        Hide(chooser);
        Swap("click", "phone");
        Prop("phone")->TweenAnchored(Prop("phonePos")->anchoredPosition, 1.2s);
    }

    // The ghost goes at once, the line and scare come at 2 s, and the scene fails at 4 s however
    // long the line is. `scare` is copied into the lambda because the call has returned by then.
    void GoWith(PropId ghost, const Ref<FailAni>& scare, int line) {
        Hide(ghost);
        After(2s, [this, scare, line] {
            Say(line);
            scare->ShowFailAin(kScareDelay);
        });
        After(4s, &SceneThree3146::OnSceneFail);
    }

    void Restore() override {
        QuestionScene::Restore();
        // Shows both, so it need not know which answer was given.
        Show(kSister, kGirlfriend);
    }

    Ref<FailAni> failAni1;
    Ref<DragItem> Dg_phone;
    /// The clues "1" to "6" that have been remarked on.
    std::array<bool, 6> GetState{};
};

REGISTER_COMPONENT(SceneOne3146).Method("SetState", &SceneOne3146::SetState);
REGISTER_COMPONENT(SceneTwo3146)
    .Method("ShowJump", &SceneTwo3146::ShowJump)
    .Method("PlayAudio", &SceneTwo3146::PlayAudio);
REGISTER_COMPONENT(SceneThree3146)
    .Method("ShowPhone", &SceneThree3146::ShowPhone)
    .Method("PlayAudio", &SceneThree3146::PlayAudio);

}  // namespace
}  // namespace Kestrune
