// Friends Wanted. A junior reporter follows up a small advertisement that has run every day for forty years.
#include "engine/ui/layout.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A curtain that follows the pointer upwards only, and never below where the drag found it.
class DragItemY3137 final : public DragItem {
    void OnBeginDrag(const PointerEvent& event) override {
        DragItem::OnBeginDrag(event);
        startY = GetNode().WorldPosition().y;
    }

    void Step(const PointerEvent& event) override {
        if (event.position.y > startY)
            GetNode().SetWorldPosition({GetNode().WorldPosition().x, event.position.y});
    }

    double startY = 0;
};

/// What the three scenes share: their music, and a revive that asks no questions.
class ReporterScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        reviveForm = ReviveForm::NoTest;
    }

    void Restore() override { Hide("Fail"); }

private:
    void OnFinishDes() override {
        PlayAudio();
        After(0.5s, &ReporterScene::PlayAudio);
    }

    void PlayAudio() { StartMusic("bgm8"); }
};

/// The newsroom: a search, with the editor's note and the paper to be read up close.
class SceneOne3137 final : public ReporterScene {
    void Init() override {
        ReporterScene::Init();
        OnTap("BtnPicture_Paper", [note = WireCloseUp("PictureWindow", 7)] { note->OnShow(); });
        OnTap("BtnPicture_News", [news = WireCloseUp("PictureWindow1", 8)] { news->OnShow(); });
        WireScare("Fail", FailAni::FailAniType::shandian);
    }

    void CheckCondition() override {
        if (CollectedCount() > 8) Win(2s);
    }
};

/// The alley: pull the bin over to find the mask. The last clue sends a shadow across the workshop window.
class SceneTwo3137 final : public ReporterScene {
    void Init() override {
        ReporterScene::Init();
        WireScare();
        const auto trashCan = Prop<DragItem>("trashCan");
        trashCan->onBeginDragCB.Add(this, &SceneTwo3137::GripCan);
        trashCan->onDragCB.Add(this, &SceneTwo3137::PullCan);
        Conceal("Mask");
    }

    void GripCan(const PointerEvent& event) {
        startDragPosition = event.position;
        trashCanPos_ = Prop("trashCan")->WorldPosition();
    }

    void PullCan(const PointerEvent& event) {
        const Ref<Node> can = Prop("trashCan");
        can->SetWorldPosition(trashCanPos_);
        if (startDragPosition.y - event.position.y <= 40 || !can->Child(0)->IsActiveSelf()) return;
        Swap(can->Child(0), can->Child(1));
        Reveal("Mask");
    }

    void CheckCondition() override {
        if (CollectedCount() > 7) ShowShadow();
    }

    void ShowShadow() {
        const Ref<Node> marks = Prop("ShadowPos");
        const Ref<Node> shadow = marks->Child("shadow");
        shadow->SetWorldPosition(marks->Child(0)->WorldPosition());
        Show(shadow);

        Content->TweenLocal({900, -550}, 0.5s);
        Content->TweenScale(2, 0.5s).Then(this, [this] {
            Content->TweenScale(2, 1s).Then(this, [this] { Content->TweenScale(1, 0.5s); });
        });

        shadow->TweenLocal(marks->Child(1)->LocalPosition(), 1s)
            .SetEase(Ease::InOutQuad)
            .Then(this, [this, shadow] { Fade(shadow, 0, 0.3s).Then(this, [this] { Win(); }); });
    }

    Vec2 startDragPosition;
    Vec2 trashCanPos_;
};

/// The workshop: open the hand that holds the drawer's key, raise the curtain, and send Dolly to fetch her
/// friends.
class SceneThree3137 final : public ReporterScene {
    void Init() override {
        ReporterScene::Init();
        Prop<DragItemY3137>("Curtain")->Disable();
        Conceal("Paper");
        OnTap(Prop("Drawer")->Child(1), [note = WireCloseUp("PictureWindow", 5)] { note->OnShow(); });
        OnDrop(Key(), {.x = {330, 450}, .y = {-70, -20}}, &SceneThree3137::OpenDrawer);
        WirePose("RightHand1", "RightHand2");
        WirePose("RightHand2", "RightHand3");
        OnTap("RightHand3", &SceneThree3137::DropKey);
        WirePose("LeftHand1", "LeftHand2");
        WirePose("LeftHand2", "LeftHand3");
        WirePose("LeftHand3", "LeftHand1");
        WireScare();
        WireChooser(&SceneThree3137::OnWin, &SceneThree3137::OnFail);
    }

    Ref<Node> Key() const { return Prop("KeyGroup")->Child(1); }
    Ref<Node> GirlPose(int index) const { return Prop("Gril")->Child(index); }

    void WirePose(const char* hand, const char* next) {
        OnTap(hand, [this, hand, next] { Swap(hand, next); });
    }

    void DropKey() {
        Show(Key());
        Key()->TweenLocal(Prop("KeyGroup")->Child(0)->LocalPosition(), 1s);
    }

    void OpenDrawer() {
        Hide(Key());
        Show(Prop("Drawer")->Child(0), Prop("Drawer")->Child(1));
    }

    void CheckCondition() override {
        if (CollectedCount() < 7) return;
        const auto curtain = Prop<DragItemY3137>("Curtain");
        curtain->Enable();
        Loop("Curtain/CurtainSkeletonGraphic");
        curtain->onBeginDragCB.Add(this,
                                   [this](const PointerEvent& event) { startDragPosition = event.position; });
        curtain->onEndDragCB.Add(this, &SceneThree3137::ReleaseCurtain);
    }

    void ReleaseCurtain(const PointerEvent& event) {
        if (event.position.y - startDragPosition.y <= 300) return;
        Prop("Curtain")->TweenLocal({-0.2, 924.1}, 1s);
        Show("SayContent");
        Say(0);
        Ask();
    }

    void OnWin() {
        Win(3s);
        Swap(GirlPose(0), GirlPose(1));
        Prop<Text>("SayContent/Say/SayTmp")->SetText("那我去把我的“好朋友”们都拿来。");
        Say(2);
        Show("SayContent1");
        chooser->OnClose();
    }

    void OnFail() {
        scrollRect->StopMovement();
        Engine::RebuildLayout(scrollRect->GetNode());
        Place(Content, {0, 0});
        Show("Girl3");
        Say(1);
        After(ClipTime(1), &SceneThree3137::ShowFailAin);
    }

    void ShowFailAin() { FailWithScare(1s); }

    // The panel stays open with its wrong answer spent.
    void Restore() override {
        ReporterScene::Restore();
        Hide("Girl3");
        Swap(GirlPose(1), GirlPose(0));
    }

    Vec2 startDragPosition;
};

REGISTER_COMPONENT(DragItemY3137);
REGISTER_COMPONENT(SceneOne3137);
REGISTER_COMPONENT(SceneTwo3137);
REGISTER_COMPONENT(SceneThree3137);

}  // namespace
}  // namespace Kestrune
