// Fully Furnished. The news says that Cora is dead, and Cora is asleep on the sofa.
#include "engine/ui/scroll_view.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A chat of two messages: the player sends the one that is drafted, and the other side answers.
class Phone3144 final : public PhoneWindow {
public:
    // Gathers the messages in child order, and ShowNextMessage shows them in that order. The node
    // order under Content is therefore the order of the chat, and a child without "SayContent" in
    // its name is never shown by this class.
    void InitEvent() override {
        PhoneWindow::InitEvent();
        scrollRect_ = Child("Phone/Scroll View")->Get<Engine::ScrollView>();
        faSongBtn_ = Child("Phone/FaSongBtn")->Get<AButton>();
        faSongContent_ = Child("Phone/FaSongContent");
        for (const Ref<Node>& message : Child("Phone/Scroll View/Viewport/Content")->Children()) {
            if (message->Name().find("SayContent") != std::string::npos) sayContents.push_back(message);
        }
    }

    // Send is bound only after the 1 s wait, together with the drafted text, so a tap before that
    // does not send. `finish` is kept until the chat is over.
    void ShowPhone(Callback<> finish) override {
        finish_ = std::move(finish);
        GetNode().Show();
        ScrollToBottomOnClick();
        Tween::Wait(*this, 1s).Then(this, [this] {
            faSongContent_->Child(0)->Show();
            faSongBtn_->onClick.Add(this, &Phone3144::Send);
        });
    }

    // Vertical position 0 is the bottom of the view. The position is set 0.2 s after the call, so
    // ShowNextMessage can make its message visible first.
    void ScrollToBottomOnClick() {
        Tween::Wait(*this, 0.2s).Then(this, [this] {
            scrollRect_->SetNormalizedPosition(Engine::Axis::Vertical, 0);
        });
    }

private:
    // The handler is cleared before anything is shown, so a second tap cannot send twice. The
    // player's message appears at once, the answer after 1 s, and `finish_` runs 3 s later, 4 s
    // after the tap.
    void Send() {
        faSongContent_->Child(0)->Hide();
        faSongBtn_->onClick.Clear();
        ShowNextMessage();
        Tween::Wait(*this, 1s).Then(this, [this] {
            ShowNextMessage();
            Tween::Wait(*this, 3s).Then(this, [this] {
                finish_();
                GetNode().Hide();
            });
        });
    }

    // `index` goes from 0 to 1 to 2 over the two messages. A call with none left only scrolls.
    void ShowNextMessage() {
        if (index < sayContents.size()) sayContents[index++]->Show();
        ScrollToBottomOnClick();
    }

    std::vector<Ref<Node>> sayContents;
    std::size_t index = 0;
    Ref<Node> faSongContent_;
    Ref<AButton> faSongBtn_;
    Ref<Engine::ScrollView> scrollRect_;
    Callback<> finish_;
};

/// A room of the flat. Each starts the music afresh, and has things with a "close" and an "open" picture.
class FlatScene : public StoryScene {
protected:
    // With isAutoEnd off, each room ends by its own call: OnSceneEnd in WakeHer, or Win from an
    // answer.
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
    }

    // The prop needs both children, "close" and "open". After the call exactly one of them is
    // active.
    void SetOpen(PropId prop, bool isOpen) const {
        Prop(prop)->Child("close")->SetActive(!isOpen);
        Prop(prop)->Child("open")->SetActive(isOpen);
    }

    // WireCloseUp runs once, when the lambda is built, so every tap shows the same window and does
    // not wire it again.
    void WirePicture(PropId opener, ClueId clue) {
        OnTap(opener, [picture = WireCloseUp("PictureWindow", clue)] { picture->OnShow(); });
    }

private:
    void OnFinishDes() override { PlayAudio(); }
    void PlayAudio() { StartMusic("bgm4"); }
};

/// The living room: watch the news, tell Dad that it is wrong, and see the sleeper open her eyes.
class SceneOne3144 final : public FlatScene {
    void Init() override {
        FlatScene::Init();
        reviveForm = ReviveForm::TestThenBase;
        Conceal(1);
        WirePicture("dianshi", 1);
        // Wired now but disabled. RaisePhone enables it once every clue has been found and the
        // turn is over.
        OnTap("shoujibaba/shouji", [this] {
            Hide("shoujibaba");
            Prop<Phone3144>("PhoneWindow")->ShowPhone({this, &SceneOne3144::WakeHer});
        })->Disable();
    }

    void CheckCondition() override {
        if (isAllCollect()) Wait(1s, &SceneOne3144::RaisePhone);
    }

    // Clears the clues away first, then enables the tap only when the 1 s turn has ended, so the
    // phone cannot be opened halfway up.
    void RaisePhone() {
        for (const Ref<AButton>& item : items) Hide(item);
        Prop("shoujibaba")->TweenRotation(0, 1s).Then(this, [this] {
            Prop<AButton>("shoujibaba/shouji")->Enable();
        });
    }

    // Runs as the `finish` callback of Phone3144. The eyes open when the 1 s zoom is done and the
    // scene ends 1 s later, about 2 s after the chat.
    void WakeHer() {
        Zoom(2, {583, -156}, 1s).Then(this, [this] {
            SetOpen("meiNv", true);
            Wait(1s, &SceneOne3144::OnSceneEnd);
        });
    }
};

/// Supper: go through Cora's bag and phone, and prise open the hand. Every answer leads to the bedroom.
class SceneTwo3144 final : public FlatScene {
    void Init() override {
        FlatScene::Init();
        bubble_ = WireBubble();
        WirePicture("shouji/btn", 3);
        OnTap("baobao/btn", [this] {
            SetOpen("baobao", true);
            Reveal(4);
        });
        OnSwipe("shou/drag", Swipe::Left, 2, [this] {
            SetOpen("shou", true);
            Reveal(7);
        });
        // Clue 4 comes back with the bag and clue 7 with the hand. Clue 3 belongs to the close-up
        // wired above.
        Conceal(7, 4, 3);
        // The first answer wins. The second only swaps this panel for ChooseWindow1, which is
        // assigned below; the lambda reads the member when it runs, so that order does no harm.
        WireChooser([this] { Win(1s); },
                    [this] {
                        chooser->OnClose();
                        chooseWindow1->OnShow(kChooserDelay);
                    });
        // Both answers are GiveIn, so this panel has no losing side.
        chooseWindow1 = WireChooser(&SceneTwo3144::GiveIn, &SceneTwo3144::GiveIn, "ChooseWindow1");
    }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        Say(0);
        bubble_->ShowDialogue(Line(0).words, {.isRight = true});
        Wait(Line(0).time, &SceneTwo3144::ShowChooseWindow);
    }

    void GiveIn() {
        chooseWindow1->OnClose();
        Win(1s);
    }

    Ref<NQiPaoWindow> bubble_;
    Ref<ChooseWindow> chooseWindow1;
};

/// The bedroom: the door and the bed are both traps. Two taps on the vent lead out.
class SceneThree3144 final : public FlatScene {
    static constexpr std::string_view kFeet = "chuangdi/SkeletonGraphicJiao";
    static constexpr std::string_view kTowel = "chuangdi/SkeletonGraphicYuJin";

    void Init() override {
        FlatScene::Init();
        reviveForm = ReviveForm::TestThenBase;
        WireScare();
        failAni1 = WireScare("Fail1");
        bubble_ = WireBubble("Qipao");
        WirePicture("zhengjian/btn", 2);
        // A drop at {-330, -10} lies inside both ranges and opens the cabinet. One at {-330, 40}
        // misses, because y may not go above 10.
        OnDrop("yaoshidrag", {.x = {-373, -293}, .y = {-40, 10}}, [this] {
            Swap("yaoshidrag", "guizidakai");
            Reveal(5);
        });
        OnTap("baobao/btn", &SceneThree3144::OpenBag);
        OnTap("bingxiangmen/btn", &SceneThree3144::SwingFridgeDoor);
        OnTap("tongfengkouBtn", &SceneThree3144::TapVent)->Disable();
        // Neither answer wins. The first leads to ShowAin after 1 s and the second to UnderBed;
        // the way out is TapVent.
        WireChooser([this] { After(1s, &SceneThree3144::ShowAin); }, &SceneThree3144::UnderBed);
        chooseWindow1 = WireChooser(
            [this] {
                chooseWindow1->OnClose();
                Win();
            },
            {}, "ChooseWindow1");
        Conceal(2, 5, 6, 8);
    }

    // The vent is enabled before the question is put, so the player can leave by it instead of
    // answering.
    void CheckCondition() override {
        if (CollectedCount() < 10) return;
        Prop<AButton>("tongfengkouBtn")->Enable();
        Say(0);
        bubble_->ShowDialogue(Line(0).words, {.isRight = true, .duaring = 3s});
        Wait(ClipTime(0), &SceneThree3144::ShowChooseWindow);
    }

    // The key is enabled only when its 1 s slide has ended, so it cannot be grabbed on the way.
    void OpenBag() {
        SetOpen("baobao", true);
        Reveal(6);
        Show("yaoshidrag");
        Prop("yaoshidrag")->TweenAnchored({5, -315}, 1s).Then(this, [this] {
            Prop<DragItem>("yaoshidrag")->Enable();
        });
    }

    // Clue 8 is active only while the door is open and clue 7 only while it is shut. The first tap
    // gives 8 on and 7 off, the second the reverse. Reveal(8) runs on closing too, so the
    // SetActive calls must come after it.
    void SwingFridgeDoor() {
        isOpenBingXing = !isOpenBingXing;
        SetOpen("bingxiangmen", isOpenBingXing);
        Reveal(8);
        Clue(8)->SetActive(isOpenBingXing);
        Clue(7)->SetActive(!isOpenBingXing);
    }

    // The first tap only opens the cover. The second replaces the running question with
    // ChooseWindow1, and clearing onClick makes further taps do nothing.
    void TapVent() {
        if (clicktongfengkou == 0) {
            Show("tongfengkou/open");
            clicktongfengkou = 1;
            return;
        }
        chooser->OnClose();
        chooseWindow1->OnShow(1s);
        chooseWindow1->ShowFinish.Add(this, [this] {
            // This answer has no step behind it, so it is taken away and only the winning one is
            // left.
            Hide("ChooseWindow1/BtnFail");
            chooseWindow1->ShowFinish.Clear();
        });
        Prop<AButton>("tongfengkouBtn")->onClick.Clear();
    }

    void ShowAin() {
        failAni->ShowFailAin(kScareDelay);
        Say(1);
        Prop<Text>("Fail/Obj_text/Txt_dialog")->SetText(Line(1).words);
        After(ClipTime(1) + kScareDelay, &SceneThree3144::OnSceneFail);
    }

    // The flag tells Restore which of the two failures to undo.
    void UnderBed() {
        isUnderBed = true;
        chooser->OnClose();
        Show("chuangdi");
        PlayAnimations();
    }

    /// The feet go by once, come back and stop; then the towel falls.
    void PlayAnimations() {
        // The first walk leaves JiaoCount at 1, so the method calls itself. The second leaves it
        // at 2, and the towel follows, then LookUnder.
        PlayJiaoDonghua()->Then(this, [this] {
            if (JiaoCount < 2) {
                PlayAnimations();
            } else {
                PlayMaojinDonghua()->Then(this, &SceneThree3144::LookUnder);
            }
        });
    }

    Ref<RigPlay> PlayJiaoDonghua() {
        Show(kFeet);
        const Ref<RigPlay> walk = Play(kFeet);
        if (++JiaoCount >= 2) walk->endTime = 1s;
        return walk;
    }

    Ref<RigPlay> PlayMaojinDonghua() {
        Show(kTowel);
        return Play(kTowel);
    }

    void LookUnder() {
        Show("chuangdi/nvren");
        Prop("chuangdi/nvren")->TweenAnchored({0, 104.7}, 0.3s);
        Say(2);
        After(Line(2).time, &SceneThree3144::ShowAin1);
    }

    void ShowAin1() {
        failAni1->ShowFailAin(kScareDelay);
        After(1.5s, &SceneThree3144::OnSceneFail);
    }

    // A failure at the door only needs its Fail picture hidden. One under the bed must also put
    // the bed view and its rigs back, and then asks the question again.
    void Restore() override {
        chooser->OnReset();
        if (!isUnderBed) {
            Hide("Fail");
            return;
        }
        isUnderBed = false;
        Hide("chuangdi");
        ResetAnim();
        Ask();
    }

    // JiaoCount must return to 0. Left at 2, the next walk would make it 3, be cut to 1 s and go
    // straight to the towel. {0, 875} is where LookUnder's drop to 104.7 starts.
    void ResetAnim() {
        JiaoCount = 0;
        Place("chuangdi/nvren", {0, 875});
        for (const std::string_view rig : {kFeet, kTowel}) {
            Hide(rig);
            Prop<Rig>(rig)->ClearTracks();
        }
    }

    Ref<NQiPaoWindow> bubble_;
    Ref<ChooseWindow> chooseWindow1;
    Ref<FailAni> failAni1;
    bool isUnderBed = false;
    bool isOpenBingXing = false;
    // 0 until the cover is open, then 1. Restore leaves it alone, so after a retry one tap is
    // enough.
    int clicktongfengkou = 0;
    int JiaoCount = 0;
};

REGISTER_COMPONENT(Phone3144);
REGISTER_COMPONENT(SceneOne3144);
REGISTER_COMPONENT(SceneTwo3144);
REGISTER_COMPONENT(SceneThree3144);

}  // namespace
}  // namespace Kestrune
