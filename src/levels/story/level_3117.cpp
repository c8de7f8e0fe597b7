// Closedown. Carol fell behind with the rent on her television, and the rental man came to collect her.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// Carol's living room: a plain search, with only the portable set alight. It ends with its last clue.
class SceneOne3117 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        WireChooser({}, {});
        Hide("BtnTV2", "BoxDrag", "TV1");
        Prop<AButton>("BoxBtn2")->interactable = false;
        Loop("TV2");
        Show(OnTap("BtnTV", [] {}));
    }

    void OnFinishDes() override { StartMusic("bgm8"); }
    void Restore() override { RestoreChoice(); }
};

/// The same room with a Carol on each screen: believe the one who is not smiling.
class SceneOne3117_2 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser(&SceneOne3117_2::OnWin1, &SceneOne3117_2::OnFail1);
        Show("TV1");
        Loop("TV1");
        Loop("TV2");
    }

    void OnFinishDes() override { Ask(); }

    void OnWin1() {
        Hide(chooser);
        Win();
    }

    void OnFail1() { FailDirectly(); }
    void Restore() override { RestoreChoice(); }
};

/// The same room again: slide the cabinet open, start the video recorder, and look into the portable.
class SceneOne3117_3 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        switchDelay = -1.5s;
        OnTap("BtnTV2", [this] { Win(); });
        Show(OnRelease("BoxDrag", &SceneOne3117_3::OpenBox));
        OnTap("BoxBtn2", &SceneOne3117_3::PlayTape)->interactable = false;
        Show("TV1");
        Loop("TV1");
        Loop("TV2");
    }

    void OpenBox() {
        Swap("BoxDrag", "BoxBtn2");
        Prop("BoxBtn1")->TweenAnchoredY(-130, 0.7s);
        Prop<AButton>("BoxBtn2")->interactable = true;
    }

    void PlayTape() {
        Play("TV2", "animation2")->Then(this, [this] { Show("BtnTV2"); });
    }
};

/// The tape of Carol's last night: search her kitchen, and then watch her face go.
class SceneTwo3117 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Hide("Head2", "TV");
    }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        HideShowKuang();
        Zoom(2, {225, -521}, 0.5s).Then(this, [this] { After(1.5s, &SceneTwo3117::PlayAni2); });
    }

    void PlayAni2() {
        Swap("Head1", "Head2");
        After(1.5s, &SceneTwo3117::ShowTV);
    }

    void ShowTV() {
        Show("TV");
        Loop("TV");
        After(1s, &SceneTwo3117::DelayToScene);
    }

    void DelayToScene() { Win(); }
};

/// A room whose door opens on the rental man. Once it has been searched he is obeyed or sent away.
class CallerScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        // The answers do nothing until the search is over.
        WireChooser({}, {});
        Swap("Door2", "Door1");
    }

    virtual void OpenDoor() {
        Swap("Door1", "Door2");
        Show("Man");
        Say(0);
        After(2s, &CallerScene::OpenItem);
    }

    virtual void OnWin1() {
        Hide(chooser);
        HideShowKuang();
        Fade("Man", 0, 1s).Then(this, [this] {
            Swap("Door2", "Door1");
            Win(1s);
        });
    }

private:
    void OnFinishDes() override {
        SetAllItemsState(false);
        After(2s, &CallerScene::OpenDoor);
        After(1s, &CallerScene::PlayDoorMusic);
    }

    void PlayDoorMusic() { PlaySound("door"); }
    void OpenItem() { SetAllItemsState(true); }

    void CheckCondition() override {
        if (!isAllCollect()) return;
        Ask();
        WireChooser(&CallerScene::OnWin1, &CallerScene::OnFail1);
    }

    virtual void OnFail1() = 0;

    void Restore() override {
        RestoreChoice();
        Show("Man");
    }
};

/// The hall: notice the camera's red light and what his clipboard hides, then keep out of the picture.
class SceneThree3117 final : public CallerScene {
    void Init() override {
        CallerScene::Init();
        Conceal("Blood");
        OnRelease("Man/Drag1", [this] {
            Hide("Man/Drag1");
            Reveal("Blood");
        });
        WireScare();
    }

    void OpenDoor() override {
        CallerScene::OpenDoor();
        blink_ = Fade("Man/RedPoint", 0, 1s).SetLoops(Tween::kForever, Tween::Loop::Yoyo);
    }

    void ClickClueItem(Node& item) override {
        CallerScene::ClickClueItem(item);
        if (item.Name() == "RedPoint") blink_.Kill();
    }

    void OnFail1() override {
        Hide("Man");
        FailDirectlyWithScare(3s, 2s);
    }

    Tween blink_;
};

/// The bedroom, where he returns as a constable: clear the hair, reach into the shelf, and keep the tape.
class SceneFour3117 final : public CallerScene {
    void Init() override {
        CallerScene::Init();
        SetHittable(Clue("HairItem"), false);
        OnRelease("Hair", [this] {
            Hide("Hair");
            SetHittable(Clue("HairItem"), true);
        });
        Hide("Book1");
        Conceal("Book");
        OnTap("BookEmpty", [this] {
            Swap("BookEmpty", "Book1");
            Reveal("Book");
        });
    }

    void OnWin1() override {
        Hide("Book1");
        CallerScene::OnWin1();
    }

    void OnFail1() override {
        Hide("Man");
        FailDirectly();
    }
};

/// The aerial room on the roof: free the tape deck, then send Carol down the wire. This ends the level.
class SceneFive3117 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        OnTap("BtnSend", &SceneFive3117::Send);
        Conceal("Hair");
        OnRelease("Hair", [this] {
            Hide("Hair");
            Reveal("Hair");
        });
    }

    void CheckCondition() override {
        if (isAllCollect()) Show("BtnSend");
    }

    void Send() {
        Swap("BtnSend", "WinObj");
        Publish(EventId_OnGameLevelEnd);
        After(2s, &SceneFive3117::OnDelayEnd);
    }

    void OnDelayEnd() { Publish(EventId_OnGameLevelComplete); }
};

REGISTER_COMPONENT(SceneOne3117);
REGISTER_COMPONENT(SceneOne3117_2);
REGISTER_COMPONENT(SceneOne3117_3);
REGISTER_COMPONENT(SceneTwo3117);
REGISTER_COMPONENT(SceneThree3117);
REGISTER_COMPONENT(SceneFour3117);
REGISTER_COMPONENT(SceneFive3117);

}  // namespace
}  // namespace Kestrune
