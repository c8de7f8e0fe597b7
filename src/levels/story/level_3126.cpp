// On the House. At the Flamingo everything is free, and nobody who owes the house anything can leave it.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// A search that ends with a gift, which must be refused.
class GiftScene : public StoryScene {
protected:
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        WireChooser(&GiftScene::HideChooserAndWin, [this] { Fail(3s); });
    }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    void Restore() override { RestoreChoice(); }
};

/// The diner, and a slice of pie.
class SceneOne3126 final : public GiftScene {
    void Init() override {
        GiftScene::Init();
        StartMusic("bgm9", 2s);
    }
};

/// Room six: slit the mattress for the money, and the portrait over the bed takes an interest.
class SceneTwo3126 final : public GiftScene {
    void Init() override {
        GiftScene::Init();
        OnDrop("Knife", {.x = {0, 90}, .y = {-50, 10}}, &SceneTwo3126::OnDragKinfe);
        Hide("DollarsSkeleton");
        Swap("Face2", "Face1");
        Conceal("Dollars");
    }

    void OnDragKinfe() {
        SetHittable("Knife", false);
        Swap("Knife", "DollarsSkeleton");
        Play("DollarsSkeleton", "animation2");
        After(1s, &SceneTwo3126::ShowDollars);
    }

    void ShowDollars() {
        Show("Dollars", "Knife");
        Hide("DollarsSkeleton");
        Reveal("Dollars");
    }

    void CheckCondition() override {
        GiftScene::CheckCondition();
        if (isAllCollect()) After(1s, &SceneTwo3126::PlayAni1);
    }

    void PlayAni1() {
        HideShowKuang();
        Zoom(2, {225, -521}, 0.5s).Then(this, [this] { Swap("Face1", "Face2"); });
    }
};

/// The forecourt, and a tank of petrol.
class SceneThree3126 final : public GiftScene {};

REGISTER_COMPONENT(SceneOne3126);
REGISTER_COMPONENT(SceneTwo3126);
REGISTER_COMPONENT(SceneThree3126);

}  // namespace
}  // namespace Kestrune
