// The Seventh Night. Cousin Xiu's wake is being held without her: she is still in the pond, and being sold.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A search that ends by itself. Its two answers are for a template to bind.
class WakeScene : public StoryScene {
public:
    void OnWin1() {}
    void OnFail1() { After(1.5s, &WakeScene::AnnounceFailure); }
};

/// The courtyard: the funeral notice, seen close up, is pasted over another.
class SceneOne3127 final : public WakeScene {
    void Init() override {
        WakeScene::Init();
        WireCloseUp("PictureWindow", "Image (7)");
    }

    void OnFinishDes() override { StartMusic("bgm7"); }
};

/// The hall: after four clues the coffin can be dragged open.
class SceneTwo3127 final : public WakeScene {
    void Init() override {
        WakeScene::Init();
        SetHittable("guancai", false);
        Conceal("Image (4)");
        const Ref<SwipeItem> coffin = OnSwipe("guancai", Swipe::Right, 100, {});
        coffin->onDragCB.Add(
            this, [this](const PointerEvent& drag) { Prop("guancai")->SetWorldPosition(drag.position); });
        coffin->onEndDragCB.Add(this, [this] {
            Reveal("Image (4)");
            Hide("guancai");
        });
    }

    void CheckCondition() override {
        if (CollectedCount() == 4) SetHittable("guancai", true);
    }
};

/// The pond: a first lock of hair frees the kettle, which thaws the mud over the second.
class SceneThree3127 final : public StoryScene {
public:
    void OnFail1() { Hide(chooser); }

private:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireScare();
        WireCloseUp("PictureWindow", "book");
        WireChooser(&SceneThree3127::OnSceneEnd, [this] {
            Show("Fail");
            After(1.5s, [this] { FailWithScare(2.5s); });
        });
        Hide("Obj_msg");
        Conceal("hair");
        SetKettleFree(false);
        OnDrop("Obj_Shuihu", {.x = {390, 480}, .y = {-330, -275}}, &SceneThree3127::Pour);
    }

    void SetKettleFree(bool isFree) {
        Prop<Graphic>("Obj_Shuihu")->SetEnabled(isFree);
        SetHittable("Obj_Shuihu/shuihu", isFree);
    }

    void Pour() {
        Prop<DragItem>("Obj_Shuihu")->returnBackAuto = false;
        Place("Obj_Shuihu", {470, -150});
        Play("Obj_Shuihu/shuihu")->Then(this, [this] {
            Hide("Obj_Shuihu/shuihu");
            Play("mud")->Then(this, [this] { Reveal("hair"); });
        });
    }

    void CheckCondition() override {
        if (CollectedCount() == 9) {
            Show("Obj_msg");
            After(2.5s, [this] { Show(chooser); });
        }
        if (IsCollected("hair (1)")) SetKettleFree(true);
    }

    void Restore() override { RestoreChoice(); }
};

REGISTER_COMPONENT(SceneOne3127).Method("OnWin1", &WakeScene::OnWin1).Method("OnFail1", &WakeScene::OnFail1);
REGISTER_COMPONENT(SceneTwo3127).Method("OnWin1", &WakeScene::OnWin1).Method("OnFail1", &WakeScene::OnFail1);
REGISTER_COMPONENT(SceneThree3127).Method("OnFail1", &SceneThree3127::OnFail1);

}  // namespace
}  // namespace Kestrune
