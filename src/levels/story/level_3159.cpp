// Four Callers. A traveller shelters in a cemetery lodge at midwinter, and must answer its door by the rules.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The lodge: once it has been searched, the keeper's rules slide in under the door.
class SceneOne3159 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        Conceal(7);
        WireCloseUp("PictureWindow", 7);
    }

    void OnFinishDes() override { PlayAudio(); }
    void PlayAudio() { StartMusic("bgm4"); }

    void CheckCondition() override {
        if (CollectedCount() == itemsCount - 1) PlayXinFengAnim();
    }

    void PlayXinFengAnim() {
        Prop("xinfeng")->TweenAnchored({0, -333}, 1.5s).Then(this, [this] {
            OnTap("xinfeng", [this] { Prop<PictureWindow>("PictureWindow")->OnShow(); });
        });
    }
};

/// Someone knocks until the door is opened. A wrong answer wakes the keeper, who sleeps in the rafters.
class VisitorScene : public StoryScene {
protected:
    void Init() override {
        SetUp({.ending = Ending::ByItsOwnRoad, .scare = Scare::Claw, .revive = ReviveForm::TestThenBase});
        bubble = WireBubble();
        OnTap("menSG/btn", &VisitorScene::OpenDoor);
        Conceal(0);
        PlayQiaoMenAudio();
    }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    virtual void OnDoorOpened() { Say(0); }

    void ShowInBubble(int line, Seconds kept, const Step& whenGone) {
        bubble->ShowDialogue(Line(line).words, {.isOBO = true, .duaring = kept}, {}, whenGone.OwnedBy(*this));
    }

    void SayInBubble(int line, Seconds kept, const Step& whenGone) {
        Say(line);
        ShowInBubble(line, kept, whenGone);
    }

    void CloseQuestion() const {
        chooser->OnClose();
        Hide(Clue(0));
    }

    void Attack() {
        CloseQuestion();
        WakeKeeper();
    }

    void WakeKeeper() {
        Zoom(1, {-175, -69}, 1s).Then(this, [this] {
            Content->TweenAnchored({0, 0}, 0.5s);
            Swap("xixueguiSG2", "xixueguiSG");
            Play("xixueguiSG", "animation2")->Then(this, [this] { OnStruck(); });
        });
    }

    virtual void OnStruck() { ShowAin(); }

    void ShowAin() {
        failAni->ShowFailAin2(0.5s);
        Fail(0.5s);
    }

    /// For a failure picture that has a second face: the cub's.
    void ShowAin(bool isShowXL) {
        Prop("Fail/Image (1)")->SetActive(isShowXL);
        ShowAin();
    }

    void Restore() override {
        Swap("xixueguiSG", "xixueguiSG2");
        Prop<Rig>("xixueguiSG")->ClearTracks();
        Loop("xixueguiSG");
        Hide("Fail");
        FailedPanel()->OnReset();
        FailedPanel()->OnShow(kChooserDelay);
    }

    virtual Ref<ChooseWindow> FailedPanel() const { return chooser; }

    Ref<NQiPaoWindow> bubble;
    Seconds greetingTime = 3s;

private:
    void PlayQiaoMenAudio() {
        if (isMenOpen) return;
        PlaySound("door");
        Wait(2s, &VisitorScene::PlayQiaoMenAudio);
    }

    void OpenDoor() {
        isMenOpen = true;
        Swap("menSG", "men");
        OnDoorOpened();
        ShowInBubble(0, greetingTime, [this] { Reveal(0); });
    }

    void DestoryScene() override {
        isMenOpen = true;
        StoryScene::DestoryScene();
    }

    bool isMenOpen = false;
};

/// The child: give her a sweet.
class SceneTwo3159 final : public VisitorScene {
    void Init() override {
        VisitorScene::Init();
        greetingTime = 2s;
        WireChooser(&SceneTwo3159::GiveSweet, &SceneTwo3159::Attack);
    }

    void GiveSweet() {
        Hide(Prop("tangguo")->Child(0));
        SayInBubble(1, 2s, [this] { Win(1s); });
    }
};

/// The witch: keep her out, then lend her the umbrella.
class SceneThree3159 final : public VisitorScene {
    void Init() override {
        VisitorScene::Init();
        WireChooser(&SceneThree3159::Attack, &SceneThree3159::Refuse);
        umbrella_ =
            OnDrop("yusan/yusanDrag", {.x = {-89, 103}, .y = {-100, 164}}, &SceneThree3159::LendUmbrella);
        umbrella_->Disable();
    }

    void Refuse() {
        SayInBubble(1, 3s, [this] {
            CloseQuestion();
            umbrella_->Enable();
        });
    }

    void LendUmbrella() {
        // A revive may have reopened the panel, and an answer would cut off the line that wins.
        chooser->StopShow();
        chooser->OnClose();
        Hide(umbrella_);
        Swap("nvwuSG", "nvwu");
        SayInBubble(2, 2s, [this] {
            Hide("QiPao");
            Fade("nvwu", 0, 2s).Then(this, [this] { Win(); });
        });
    }

    Ref<DragItem> umbrella_;
};

/// The wolf cub: both answers are fatal, so hand him the meat.
class SceneFour3159 final : public VisitorScene {
    void Init() override {
        VisitorScene::Init();
        WireChooser([this] { ShowInBubble(1, 1.5s, [this] { ShowAin(true); }); }, &SceneFour3159::Attack);
        meat_ = OnDrop("rouDrag", {.x = {-80, 80}, .y = {-251, 75}}, &SceneFour3159::Feed);
        meat_->Disable();
    }

    void OnDoorOpened() override { Swap("gou/close", "gou/open"); }
    void OnStruck() override { ShowAin(false); }

    void CheckCondition() override {
        VisitorScene::CheckCondition();
        if (isAllCollect()) meat_->Enable();
    }

    void Feed() {
        CloseQuestion();
        Hide(meat_);
        Fade("xiaolangrenSG", 0, 2s).Then(this, [this] { Win(0.5s); });
    }

    Ref<DragItem> meat_;
};

/// The keeper's wife: give her a sweet and the truth, then look in the wardrobe.
class SceneFive3159 final : public VisitorScene {
    void Init() override {
        VisitorScene::Init();
        Conceal(1);
        keeperBubble_ = WireBubble("QiPao1");
        WireChooser(&SceneFive3159::GiveSweet, [this] {
            striking_ = 0;
            Attack();
        });
        secondPanel_ = WireChooser(&SceneFive3159::TellTruth, &SceneFive3159::Lie, "ChooseWindow1");
        wardrobe_ = OnTap("guizi/Btn", &SceneFive3159::OpenWardrobe);
        wardrobe_->Disable();
    }

    void CheckCondition() override {
        if (CollectedCount() == 1) Ask();
        if (CollectedCount() == 2) Win(1s);
    }

    void GiveSweet() {
        Hide(Prop("tangguo")->Child(1));
        SayInBubble(1, 1.5s, [this] {
            secondPanel_->OnShow(kChooserDelay);
            chooser->OnClose();
        });
    }

    void Lie() {
        Swap("lvguiSG", "lvgui");
        SayInBubble(2, 1.5s, [this] {
            striking_ = 1;
            WakeKeeper();
        });
    }

    void TellTruth() {
        SayInBubble(3, 1.5s, [this] { Fade("lvguiSG", 0, 3s).Then(this, &SceneFive3159::KeeperComesDown); });
    }

    void KeeperComesDown() {
        secondPanel_->OnClose();
        Fade("xixueguiSG3", 1, 2s).Then(this, [this] {
            keeperBubble_->ShowDialogue(Line(4).words, {.isOBO = true, .duaring = 2s}, {},
                                        {this, [this] { wardrobe_->Enable(); }});
        });
    }

    void OpenWardrobe() {
        Swap("guizi/close", "guizi/open");
        wardrobe_->Disable();
        Reveal(1);
    }

    void OnStruck() override {
        deathIndex = striking_;
        ShowAin(false);
    }

    void Restore() override {
        VisitorScene::Restore();
        if (deathIndex == 1) Swap("lvgui", "lvguiSG");
    }

    Ref<ChooseWindow> FailedPanel() const override { return deathIndex == 1 ? secondPanel_ : chooser; }

    Ref<NQiPaoWindow> keeperBubble_;
    Ref<ChooseWindow> secondPanel_;
    Ref<AButton> wardrobe_;
    /// The panel whose wrong answer woke the keeper, and the one for which he last struck.
    int striking_ = 0;
    int deathIndex = 0;
};

REGISTER_COMPONENT(SceneOne3159);
REGISTER_COMPONENT(SceneTwo3159);
REGISTER_COMPONENT(SceneThree3159);
REGISTER_COMPONENT(SceneFour3159);
REGISTER_COMPONENT(SceneFive3159);

}  // namespace
}  // namespace Kestrune
