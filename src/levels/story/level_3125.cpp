// Good Dog. Something has come home to Grandad's farm wearing the voices that it has heard there.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A search that ends with the thing outside asking to be let in.
class VisitScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireScare();
        WireChooser(&VisitScene::HideChooserAndWin, &VisitScene::OnFail);
    }

private:
    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    void OnFail() {
        Fail(4.5s);
        PlayClip("Fail");
        After(2.7s, [this] { failAni->ShowFailAin(kScareDelay); });
    }

    void Restore() override { RestoreChoice(); }
};

/// The kitchen, where it scratches at the door as Moss used to.
class SceneOne3125 final : public VisitScene {
    void OnFinishDes() override { StartMusic("bgm9"); }
};

/// The hayloft, where it calls in Grandad's voice. Grandad is under the blanket.
class SceneTwo3125 final : public VisitScene {
    void Init() override {
        VisitScene::Init();
        Conceal("Image (4)");
        OnRelease("BlanketDrag", [this] {
            Hide("BlanketDrag");
            Reveal("Image (4)");
        });
    }
};

/// The back field: dig up what Moss buried. At the seventh clue the long grass stirs, and can be parted.
class SceneThree3125 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        Conceal("Bone", "Dog");
        OnDrop("Shovel", {.x = {-400, -270}, .y = {-500, -320}}, &SceneThree3125::Dig);

        const Ref<DragItem> grass = OnRelease("Grass", [this] {
            Hide("Grass");
            Reveal("Dog");
        });
        grass->onBeginDragCB.Add(this, [this] { Loop("Grass", "animation2"); });
        grass->Disable();
        Loop("Grass", "animation2");
    }

    void Dig() {
        const Ref<DragItem> shovel = Prop<DragItem>("Shovel");
        Loop(shovel, "animation2");
        shovel->SetOrgPos(Prop(shovel)->anchoredPosition, false);
        shovel->Disable();
        After(1s, &SceneThree3125::OnShovelComplete);
    }

    void OnShovelComplete() {
        Hide("Soil", "Shovel");
        Reveal("Bone");
    }

    void CheckCondition() override {
        if (CollectedCount() != 7) return;
        Loop("Grass", "animation");
        Prop<DragItem>("Grass")->Enable();
    }
};

REGISTER_COMPONENT(SceneOne3125);
REGISTER_COMPONENT(SceneTwo3125);
REGISTER_COMPONENT(SceneThree3125);

}  // namespace
}  // namespace Kestrune
