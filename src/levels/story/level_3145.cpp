// Ready or Not (3145) and Eight Bells (3150): two stories told over the same three searches. Each scene ends
// with its last clue, and none can be failed.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A close-up with a cover over it, which any drag takes off.
class PictureWindow3145 final : public PictureWindow {
public:
    /// Runs once the cover is off.
    Engine::Signal<> action;

    void InitEvent() override {
        PictureWindow::InitEvent();
        const Ref<DragItem> cover = Child("Image/DragItem")->Get<DragItem>();
        cover->onBeginDragCB.Add(this, [this] { btn->Disable(); });
        cover->onEndDragCB.Add(this, [this] {
            Child("Image")->Hide();
            action();
            btn->Enable();
        });
    }
};

class SearchScene : public StoryScene {
public:
    void PlayAudio() { StartMusic("bgm4"); }

protected:
    void OpenOnTap(PropId opener, const Ref<PictureWindow>& closeUp) {
        OnTap(opener, [closeUp] { closeUp->OnShow(); });
    }
};

/// The way in: a search with one notice to read.
class SceneOne3145 : public SearchScene {
    void Init() override {
        StoryScene::Init();
        Conceal(4);
        OpenOnTap("GGBtn", WireCloseUp("PictureWindow", 4));
    }

    void OnFinishDes() override { PlayAudio(); }
};

/// One room by the light and another in the dark, where a cabinet rolls aside and lets a phone fall.
class SceneTwo3145 : public SearchScene {
    static constexpr int kFirstDarkClue = 5;
    static constexpr int kLastDarkClue = 10;

    void Init() override {
        StoryScene::Init();
        Conceal(2, 4, 10);
        const auto covered = Prop<PictureWindow3145>("PictureWindow1");
        covered->action.Add(this, [this, covered] { WireCloseUp(covered, 4); });
        OpenOnTap("GGBtn", WireCloseUp("PictureWindow", 2));
        OpenOnTap("GGBtn1", covered);
        OpenOnTap("bg2/phone", WireCloseUp("PictureWindow2", 10));
        Prop<AButton>("bg2/phone")->Disable();
        OnTap("KaiGuan", &SceneTwo3145::SwitchScene);
        OnSwipe("bg2/GuiZi/Drag", Swipe::Down, 4, &SceneTwo3145::RollCabinet);
        SwitchScene();
    }

    void SwitchScene() {
        isDark_ = !isDark_;
        Prop("bg2")->SetActive(isDark_);
        for (int clue = 0; clue <= kLastDarkClue; ++clue) {
            Clue(clue)->SetActive((clue >= kFirstDarkClue) == isDark_);
        }
    }

    void RollCabinet() {
        Prop<DragItem>("bg2/GuiZi/Drag")->onEndDragCB.Clear();
        Prop("bg2/GuiZi")->TweenLocalX(-485, 2s).Then(this, [this] {
            ShowPhoneDropAnimation({this, [this] { Prop<AButton>("bg2/phone")->Enable(); }});
        });
    }

    void ShowPhoneDropAnimation(Callback<> finish) {
        const Ref<Node> phone = Prop("bg2/phone");
        phone->Show();
        Sequence(*this)
            .Append(phone->TweenAnchoredY(-250, 0.8s))
            .Append(phone->TweenAnchoredY(-230, 0.2s).SetEase(Ease::OutQuad))
            .Append(phone->TweenAnchoredY(-250, 0.2s).SetEase(Ease::InQuad))
            .Append(phone->TweenAnchoredY(-240, 0.1s).SetEase(Ease::OutQuad))
            .Append(phone->TweenAnchoredY(-250, 0.1s).SetEase(Ease::InQuad))
            .AppendCallback(std::move(finish));
    }

    /// `Init` throws the switch once, so play starts with the light on.
    bool isDark_ = true;
};

/// The store: unlock the door and turn out the bin. When one clue is left, the bat breaks through to it.
class SceneThree3145 : public SearchScene {
    void Init() override {
        StoryScene::Init();
        OnDrop("yaoshi", {.x = {0, 50}, .y = {-200, -150}}, [this] { Open("men", 3); });
        OnRelease("lajitong/drag", [this] { Open("lajitong", 7); });
        OnDrop("bangqiu", {.x = {-450, -372}, .y = {-21, 167}}, &SceneThree3145::Smash)->Disable();
        SetTap("p3show", [closeUp = WireCloseUp("PictureWindow3", 8)] { closeUp->OnShow(); });
        Conceal(3, 0, 7, 8);
    }

    void CheckCondition() override {
        if (std::ssize(items) == CollectedCount() + 1) Prop<DragItem>("bangqiu")->Enable();
    }

    void Open(PropId prop, ClueId inside) {
        Swap(Prop(prop)->Child(0), Prop(prop)->Child(1));
        Reveal(inside);
    }

    void Smash() {
        Swap("bangqiu", "SkeletonGraphicZhao");
        Play("SkeletonGraphicZhao")->Then(this, [this] { Reveal(0); });
    }
};

class SceneOne3150 final : public SceneOne3145 {};
class SceneTwo3150 final : public SceneTwo3145 {};
class SceneThree3150 final : public SceneThree3145 {};

REGISTER_COMPONENT(PictureWindow3145);
REGISTER_COMPONENT(SceneOne3145);
REGISTER_COMPONENT(SceneTwo3145).Method("PlayAudio", &SceneTwo3145::PlayAudio);
REGISTER_COMPONENT(SceneThree3145).Method("PlayAudio", &SceneThree3145::PlayAudio);
REGISTER_COMPONENT(SceneOne3150);
REGISTER_COMPONENT(SceneTwo3150).Method("PlayAudio", &SceneTwo3150::PlayAudio);
REGISTER_COMPONENT(SceneThree3150).Method("PlayAudio", &SceneThree3150::PlayAudio);

}  // namespace
}  // namespace Kestrune
