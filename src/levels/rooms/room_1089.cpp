// Rooms 1089 and 1090: a barber's shop and a ship's cabin, each with a woman who shows only in the dark.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// A room with a beating heart, a curtain to flick aside, and a light whose return hides the ghost.
class CurtainRoom : public RoomScene {
protected:
    void Init() override {
        RoomScene::Init();
        Loop("SkeletonXinzang");
        Loop("SkeletonSZ");
        OnSwipe("Obj_chuanlian", Swipe::Sideways, 10, [this] {
            Hide("Obj_chuanlian");
            Reveal(5);
        });
        ShowKuang();
    }

    void HideGhost() const {
        Hide("Obj_nvgui1");
        Conceal(11);
    }
};

/// The barber's: the last customer takes off her veil in the dark, but only if she has been asked.
class SceneOne1089 final : public CurtainRoom {
    void Init() override {
        CurtainRoom::Init();
        OnTap("Obj_nvgui", [this] { isClickNvGui = true; });
        OnTap("Obj_kaiguan", &SceneOne1089::PutOutLight);
        OnTap("Obj_kaiguan1", [this] {
            HideGhost();
            Loop("SkeletonSZ");
        });
        SetTap("SkeletonChuang", [this] { Play("SkeletonChuang", "animation2"); });
    }

    void PutOutLight() {
        Prop("Obj_nvgui")->SetActive(!isClickNvGui);
        Prop("Obj_nvgui1")->SetActive(isClickNvGui);
        SetClueVisible(Clue(11), isClickNvGui);
        Loop("SkeletonSZ", "animation2");
    }

    bool isClickNvGui = false;
};

/// The cabin: something waits behind the porthole's cover. The template's switch brings out the captain's
/// wife.
class SceneOne1090 final : public CurtainRoom {
    void Init() override {
        CurtainRoom::Init();
        Play("SkeletonChuang");
        OnTap("Obj_kaiguan1", [this] {
            HideGhost();
            Loop("SkeletonSZ", "animation2");
        });
        SetTap("chuanghu", [this] {
            Hide("chuanghu");
            Play("SkeletonChuang", "animation2");
        });
        StartMusic("bgm4", 4s);
        ShowThender();
    }

    /// Two flashes of lightning, then five seconds of dark.
    void ShowThender() {
        ThenderTime += 2;
        HideThender();
        if (ThenderTime > 4) {
            ThenderTime = 0;
            After(5s, &SceneOne1090::ShowThender);
            return;
        }
        Show("Obj_guang");
        After(0.2s, &SceneOne1090::HideThender);
        After(0.3s, &SceneOne1090::ShowThender);
    }

    void HideThender() { Hide("Obj_guang"); }

    int ThenderTime = 0;
};

REGISTER_COMPONENT(SceneOne1089);
REGISTER_COMPONENT(SceneOne1090);

}  // namespace
}  // namespace Kestrune
