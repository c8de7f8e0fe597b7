// The Walled Garden. Lady Ashby's borders do so well because of what she plants in them.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The garden: six clues are free, and the eye among them shows the place as it is. At eleven clues the
/// greenhouse door opens on the last.
class SceneOne1070 final : public RoomScene {
    static constexpr const char* kEye = "window/Obj_mask/SkeletonGraphic (yj)";
    static constexpr const char* kTentacle = "Unnormal/SkeletonGraphic (chushou1)";
    static constexpr const char* kFlower = "Unnormal/Obj_flower";

    void Load(Fields& fields) override {
        RoomScene::Load(fields);
        // Added to a fixed 1 in OnUpdate, so an angle of 0 still turns the drawing by 1 per
        // update.
        fields.Read("angle", angle);
    }

    void Init() override {
        RoomScene::Init();
        switchDelay = 0.5s;
        Play(kEye);
        Loop(kTentacle);
        Play(kFlower);
        // The delay leaves isClickEye false for 1.5 s after the tap.
        OnTap(Clue("itemEye"), [this] { After(1.5s, &SceneOne1070::ShowEye); });
        OnTap("Unnormal/Obj_grass", &SceneOne1070::ShowGrass);
        OnTap(Clue("itemShadow"), &SceneOne1070::OnClickShadow);
        OnTap("Normal/Obj_door", &SceneOne1070::OnClickDoor);
        ShowEyeImage();

        // Set anew, so that the steps above run before the collection.
        for (const Ref<AButton>& clue : items) SetTap(clue, [this, clue] { Collect(clue); })->Disable();
        // Must follow the loop above, which disables every clue, these six included. The insect
        // waits for ShowGrass or SeeTruly, the others for SeeTruly.
        for (const char* clue :
             {"itemEye", "itemStone", "itemStatuary", "itemBrush", "itemDraw", "itemWater"})
            Clue(clue)->Get<AButton>()->Enable();
        Conceal("itemHand");
        Hide("Obj_shadow", "window/Obj_mask", "window/Obj_gui", "Unnormal/Obj_OpenDoor");
        StartMusic("bgm2", 2s);
    }

    // Reschedules itself, 1.5 s shown and 4 s hidden, until a call finds isClickEye set.
    void ShowEyeImage() {
        if (isClickEye) return;
        Show("Unnormal/Obj_eye");
        After(1.5s, [this] {
            Hide("Unnormal/Obj_eye");
            After(4s, &SceneOne1070::ShowEyeImage);
        });
    }

    // Setting the flag ends the ShowEyeImage cycle and lets OnUpdate blink the shadow. The two
    // clips run in turn, and SeeTruly follows the second.
    void ShowEye() {
        isClickEye = true;
        Show("window/Obj_mask", kEye, "Unnormal/Obj_eye");
        Play(kEye)->Then(this, [this] { Play(kEye, "animation2")->Then(this, &SceneOne1070::SeeTruly); });
    }

    void SeeTruly() {
        Hide(kEye, "window/Obj_mask");
        Prop<Image>("Unnormal/Obj_panel")->Enable();
        Prop<Image>("Unnormal/Obj_head")->Enable();
        for (const Ref<AButton>& clue : items) clue->Enable();
    }

    // Opens the insect clue without waiting for SeeTruly.
    void ShowGrass() {
        Clue("itemInsect")->Get<AButton>()->Enable();
        Play(kFlower)->Then(this, [this] {
            Play(kFlower, "animation2")->Then(this, [this] { Loop(kFlower, "animation3"); });
        });
    }

    void OnClickShadow() {
        // A tap before the eye has opened leaves this false, so the shadow isn't held on.
        isClickShadow = isClickEye;
        if (CollectedCount() == 11) Swap("Normal/Obj_door", kTentacle);
    }

    void OnClickDoor() {
        // The door ignores taps until exactly eleven clues are in, as the hand behind it is the
        // twelfth.
        if (CollectedCount() != 11) return;
        Swap("Normal/Obj_door", "Unnormal/Obj_OpenDoor");
        Show(kTentacle);
        Loop(kTentacle);
        Reveal("itemHand");
    }

    void CheckCondition() override {
        if (CollectedCount() == 12) Show("window/Obj_gui");
    }

    void OnUpdate() override {
        Prop("mask/Obj_draw")->rotation += angle + 1;
        const Ref<Node> shadow = Prop("Obj_shadow");
        // Once latched, the shadow stays shown and the blink timer below no longer runs.
        if (isClickShadow) return shadow->Show();
        falme += 0.02;
        // The limit depends on the present state. At 0.02 per update, the shadow stays hidden for
        // about 200 updates (4 / 0.02) and shown for about 50 (1 / 0.02). The count also grows
        // before the eye opens, so the first appearance can come at once.
        if (!isClickEye || falme < (shadow->IsActiveSelf() ? 1 : 4)) return;
        shadow->SetActive(!shadow->IsActiveSelf());
        falme = 0;
    }

    float angle = 0;
    double falme = 0;
    bool isClickEye = false;
    bool isClickShadow = false;
};

REGISTER_COMPONENT(SceneOne1070);

}  // namespace
}  // namespace Kestrune
