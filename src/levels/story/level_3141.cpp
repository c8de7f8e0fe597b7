// The Dragon Plate. A tomb in the jungle, and a plate that must be mended by the one who broke it. No scene
// can fail.
#include <array>

#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

class TombScene : public StoryScene {
public:
    void PlayAudio() { StartMusic("bgm4"); }
};

/// The gate: what is left of the camp, with a notebook under a fallen leaf.
class SceneOne3141 final : public TombScene {
    void Init() override {
        StoryScene::Init();
        Conceal("3");
        OnRelease("leaf", [this] {
            Hide("leaf");
            Reveal("3");
        });
        PlayAudio();
    }
};

/// The hall of three heads: after five clues, one tap clears the disc and a second turns it.
class SceneTwo3141 final : public TombScene {
    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Loop("long1");
        Loop("long2");
        Loop("long3", "animation1");
        Loop("feilong");
        Btn_pan = SetTap("yuanpan", &SceneTwo3141::TapDisc);
        Btn_pan->Disable();
    }

    void CheckCondition() override {
        if (CollectedCount() > 4) Btn_pan->Enable();
    }

    void TapDisc() {
        Hide("image");
        if (ClickTime++ == 2) Play("yuanpan")->Then(this, &SceneTwo3141::WakeDragons);
    }

    void WakeDragons() {
        Content->Get<ClipPlayer>()->Play("shakeCanvas");
        Publish(EventId_PlayAudio, "dragon");
        Win(1.6s);
    }

    Ref<AButton> Btn_pan;
    int ClickTime = 1;
};

/// The burial chamber: three pieces make the plate whole, and the body by the wall shows its face.
class SceneThree3141 final : public TombScene {
    static constexpr int kPieces = 3;
    static constexpr std::array kDragons{"long1", "long2", "long3"};

    void Init() override {
        StoryScene::Init();
        isAutoEnd = false;
        Conceal("4");
        WirePiece("pan1", "kuai1");
        WirePiece("pan2", "kuai2");
        WirePiece("pan3", "kuai3");
        for (const char* dragon : kDragons) Loop(dragon, "animation2");
    }

    void CheckCondition() override {
        if (CollectedCount() > 3) {
            for (const char* dragon : kDragons) Play(dragon, "animation3");
            Win(3.5s);
        }
        if (IsCollected("1") && !IsShow) {
            IsShow = true;
            Prop<PictureWindow>("view/Viewport/PictureWindow")->OnShow();
            Publish(EventId_PlayAudio, "jumpscare");
        }
    }

    void WirePiece(const char* loose, const char* inPlace) {
        OnDrop(loose, {.x = {-50, 60}, .y = {-120, -30}}, [this, loose, inPlace] {
            Swap(loose, inPlace);
            ++Compound;
            ShowPan();
        });
    }

    void ShowPan() {
        if (Compound != kPieces) return;
        Reveal("4");
        Show("panzi");
    }

    int Compound = 0;
    bool IsShow = false;
};

REGISTER_COMPONENT(SceneOne3141).Method("PlayAudio", &TombScene::PlayAudio);
REGISTER_COMPONENT(SceneTwo3141).Method("PlayAudio", &TombScene::PlayAudio);
REGISTER_COMPONENT(SceneThree3141).Method("PlayAudio", &TombScene::PlayAudio);

}  // namespace
}  // namespace Kestrune
