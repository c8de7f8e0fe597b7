// Rooms 1082 and 1083: a workshop and a chapel, where the last secret has to be sawn out.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// A room whose saw can be lifted once eleven clues are found, and uncovers the twelfth.
class SawRoom : public RoomScene {
public:
    void Load(Fields& fields) override {
        RoomScene::Load(fields);
        pos1 = ReadBox(fields, "pos1");
    }

protected:
    /// A drop box written as `[minX, maxX, minY, maxY]`.
    static DropBox ReadBox(Fields& fields, std::string_view name) {
        std::vector<float> bounds;
        fields.Read(name, bounds);
        if (bounds.size() != 4) throw Engine::Error("{} needs four numbers", name);
        return {.x = {bounds[0], bounds[1]}, .y = {bounds[2], bounds[3]}};
    }

    void Init() override {
        RoomScene::Init();
        ShowKuang();
        saw_ = WireTool("Obj_juzi", pos1, &SawRoom::Saw);
        saw_->Disable();
    }

    /// A tool stays in its box to do its work, and slides back from anywhere else.
    Ref<DragItem> WireTool(PropId tool, DropBox box, const Step& work) {
        Loop(tool);
        return OnRelease<DragItemToPosition>(tool, [node = Prop(tool), box, start = work.OwnedBy(*this)] {
            if (DragItem::IsInArea(node, box)) {
                start();
            } else {
                node->Get<DragItemToPosition>()->ResetPosition();
            }
        });
    }

    void PutBack(const Ref<DragItem>& tool) const {
        Loop(tool);
        tool->ResetPosition();
    }

private:
    void CheckCondition() override {
        if (CollectedCount() == 11) saw_->Enable();
    }

    void Saw() {
        Play(saw_, "animation2");
        After(2s, &SawRoom::PlayJuzi);
        saw_->Disable();
    }

    void PlayJuzi() {
        PutBack(saw_);
        Show("Obj_shu");
        Reveal(0);
    }

    DropBox pos1;
    Ref<DragItem> saw_;
};

/// The joiner's shop: open the cupboard, take the axe to the thicket, and saw into the yew.
class SceneOne1082 final : public SawRoom {
public:
    void Load(Fields& fields) override {
        SawRoom::Load(fields);
        pos2 = ReadBox(fields, "pos2");
    }

private:
    void Init() override {
        SawRoom::Init();
        SetTap("Obj_men", [this] {
            Swap("Obj_men", "Obj_men1");
            Reveal(2);
        });
        axe_ = WireTool("Obj_futou", pos2, [this] {
            Loop(axe_, "animation2");
            After(2.2s, &SceneOne1082::PlayFuzi);
        });
    }

    void PlayFuzi() {
        PutBack(axe_);
        Hide("Obj_yinying", axe_);
        Reveal(8);
    }

    DropBox pos2;
    Ref<DragItem> axe_;
};

/// The chapel: open the vestry, lift the cross that holds the bride down, and saw open the parish chest.
class SceneOne1083 final : public SawRoom {
    void Init() override {
        SawRoom::Init();
        Hide("Obj_yinying", "Obj_shu");
        SetTap("Obj_men", [this] {
            Hide("Obj_men");
            Reveal(2);
        });
        OnRelease<DragItemToPosition>("Obj_corss", &SceneOne1083::PlayFuzi);
        StartMusic("bgm2", 4.7s);
    }

    void PlayFuzi() {
        Swap("Obj_corss", "Obj_yinying");
        Reveal(8);
        Hide(Clue(9));
    }
};

REGISTER_COMPONENT(SceneOne1082);
REGISTER_COMPONENT(SceneOne1083);

}  // namespace
}  // namespace Kestrune
