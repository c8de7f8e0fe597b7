// Two clocks that have been stopped short of midnight, and what wakes when they are moved on.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// Turns its node with the pointer, and reports a release at `rotaZ` degrees or more, counted from 0 to 360.
class RotateImage final : public Engine::Component, public Engine::DragHandler {
public:
    void SetRocate(float rotation) { rotaZ = rotation; }
    void SetOnEndDragListener(Callback<const PointerEvent&> listener) { onEndDragCB = std::move(listener); }

    void OnDrag(const PointerEvent& event) override {
        const Vec2 from = event.position - GetNode().WorldPosition();
        const Vec2 to = from + event.delta;
        // With the pointer on the centre this is atan2(0, 0), which is 0.
        GetNode().rotation +=
            std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * 180 / Engine::kPi;
    }

    void OnEndDrag(const PointerEvent& event) override {
        const float turns = GetNode().rotation / 360;
        if ((turns - std::floor(turns)) * 360 >= rotaZ) onEndDragCB(event);
    }

private:
    float rotaZ = 0;
    Callback<const PointerEvent&> onEndDragCB;
};

/// Turning the clock's hand brings midnight, and with it the sleeper and two more clues.
class MidnightRoom : public RoomScene {
protected:
    void Init() override {
        RoomScene::Init();
        SetSleeperHittable(false);
        const Ref<RotateImage> dial = Prop("bg1/Image/Obj_Clock")->Add<RotateImage>();
        dial->SetRocate(90);
        dial->SetOnEndDragListener({this, &MidnightRoom::StrikeMidnight});
        OnTap("bg/Btn_xixuegui", [this] {
            if (isClick) Hide("bg/Btn_xixuegui");
        });
        OnTap(Clue(4), [this] {
            Loop(kVampire, "animation2");
            isClick = true;
            Swap(Clue(4), "bg/Btn_xixuegui");
        });
        Swing(Prop("bg/swing"), 5);
        Swing(Prop("bg1/swing"), 5);
        StartMusic("bgm4", 2s);
    }

    virtual void StrikeMidnight() {
        Swap("bg1", "bg");
        Show(kVampire);
        Loop(kVampire);
        SetSleeperHittable(true);
    }

    void CheckCondition() override {
        if (CollectedCount() <= 9) return;
        Show("window/vampire");
        Play("window/vampire/skxixuegui", "animation3");
        After(2s, &MidnightRoom::OnSceneComplete);
    }

private:
    static constexpr const char* kVampire = "bg/SkeletonGraphic (xixuegui)";

    void SetSleeperHittable(bool hittable) {
        for (const int clue : {4, 9}) SetHittable(Clue(clue), hittable);
    }

    void Swing(const Ref<Node>& pendulum, float angle) {
        pendulum->TweenRotation(angle, 0.5s).Then(this, [this, pendulum, angle] { Swing(pendulum, -angle); });
    }

    bool isClick = false;
};

/// The clock tower, which also has footprints to show at midnight, and a scream at the end.
class SceneOne1073 final : public MidnightRoom {
    void Init() override {
        MidnightRoom::Init();
        Conceal("itemFoot");
    }

    void StrikeMidnight() override {
        MidnightRoom::StrikeMidnight();
        Reveal("itemFoot");
    }

    void CheckCondition() override {
        MidnightRoom::CheckCondition();
        if (CollectedCount() > 9) PlaySound("jumpscare");
    }
};

/// The Countess's dining room: she comes down when the clock is brought round to midnight.
class SceneOne1094 final : public MidnightRoom {};

REGISTER_COMPONENT(SceneOne1073);
REGISTER_COMPONENT(SceneOne1094);

}  // namespace
}  // namespace Kestrune
