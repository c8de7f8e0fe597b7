// Room 1100, Lost Property.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// A platform and the last train, each with its own clues. A swipe draws the phone out of a coat's pocket.
class SceneOne1100 final : public RoomScene {
    static constexpr int kPhone = 4;
    static constexpr int kFirstInCarriage = 5;

    enum class View { Platform, Carriage };

    void Init() override {
        RoomScene::Init();
        ShowKuang();
        OnSwipe("Obj_changjing1/Obj_koudai", Swipe::Up, 8, &SceneOne1100::DrawPhone);
        SetTap("Obj_changjing1/BtnOther", &SceneOne1100::Board);
        SetTap("Obj_changjing2/BtnSelf", &SceneOne1100::Alight);
    }

    void DrawPhone() {
        isClick = true;
        Show("Obj_changjing1/SkeletonShipin1");
        Loop("Obj_changjing1/SkeletonShipin1");
        Reveal(kPhone);
    }

    void Board() {
        Loop("Obj_changjing2/SkeletonShipin2");
        ActivateCluesOf(View::Carriage);
        for (int clue = kFirstInCarriage; clue < std::ssize(items); ++clue) Reveal(clue);
    }

    void Alight() {
        ActivateCluesOf(View::Platform);
        SetClueVisible(Clue(kPhone), isClick);
    }

    void ActivateCluesOf(View view) {
        for (int clue = 0; clue < std::ssize(items); ++clue) {
            Clue(clue)->SetActive(view == (clue < kFirstInCarriage ? View::Platform : View::Carriage));
        }
    }

    bool isClick = false;
};

REGISTER_COMPONENT(SceneOne1100);

}  // namespace
}  // namespace Kestrune
