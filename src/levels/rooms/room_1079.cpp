#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The stairwell: every night a supper is ordered to a door that nobody opens. The phone shows the customer's
/// messages; the door opens to a knock, or when the woman on the gallery is disturbed and leaves her key.
class SceneOne1079 final : public RoomScene {
public:
    /// Lets a tap close the opening overlay.
    void Open() { Prop<AButton>("Obj_ani/Obj_mask")->Enable(); }

private:
    /// The first children of "Obj_temp".
    enum Props { kShutDoor, kOpenDoor, kMessages };

    void Init() override {
        RoomScene::Init();
        itemsCount = 10;
        SetTap("Btnshouji", &SceneOne1079::ClickPhone);
        SetTap(Clue("BtnMen"), &SceneOne1079::ClickMen);
        SetTap("Btngui", &SceneOne1079::ClickGhost);
        SetTap("Obj_ani/Obj_mask", [this] { Hide("Obj_ani"); });
    }

    void ClickPhone() {
        Show(Obj_temp->Child(kMessages));
        Reveal("Btn_duihua");
    }

    void ClickMen() {
        Collect("BtnMen");
        OpenDoor();
    }

    void ClickGhost() {
        OpenDoor();
        Hide("Btngui");
        Reveal(6);
    }

    void OpenDoor() { Swap(Obj_temp->Child(kShutDoor), Obj_temp->Child(kOpenDoor)); }
};

REGISTER_COMPONENT(SceneOne1079).Method("Open", &SceneOne1079::Open);

}  // namespace
}  // namespace Kestrune
