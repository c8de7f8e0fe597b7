// Two visits from a kindly old man, who feeds the dog and silences the telephone for whoever waits behind
// him.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// Re-enact the visit: open the door, draw the knife, part the grass, feed the dog and jam the phone. At the
/// ninth clue the old man's face slips.
class VisitorRoom : public RoomScene {
    void Init() override {
        RoomScene::Init();
        Hide("door2", "dog2", "oldMan/head2", "oldMan/packet2", "oldMan/packet2/jammer", "tvMan/phone2",
             "window/phoneWindow");
        Conceal("itemMeat", "itemKnife", "itemJammer", "itemPhone", "itemOldMan", "itemHead", "itemHand",
                "itemHole");

        OnTap("door1", [this] {
            Swap("door1", "door2");
            Reveal("itemHead");
        });
        WireMeat("meat1", "meat2");
        WireMeat("meat2", "meat1");
        WireCover("sheath", "itemKnife");
        WireCover("grass", "itemHole");
        WirePhone();
        OnTap(Clue("itemKiller"), [this] {
            Prop<ClipPlayer>("killer")->Stop();
            Prop("killer")->anchoredPosition.y = 286;
        });
        StartMusic("bgm", 2s);
    }

    void WireMeat(const char* meat, const char* other) {
        OnDrop(meat, {.x = {-450, -390}, .y = {-270, -170}}, [this, meat, other] {
            Hide(meat);
            SetHittable(other, false);
            Swap("dog1", "dog2");
            Reveal("itemMeat", "itemHand");
        });
    }

    void WireCover(const char* cover, const char* clue) {
        OnRelease(cover, [this, cover, clue] {
            Hide(cover);
            Reveal(clue);
        });
    }

    void WirePhone() {
        OnTap("oldMan/packet1", [this] {
            Swap("oldMan/packet1", "oldMan/packet2");
            Show("oldMan/packet2/jammer");
            Reveal("itemJammer");
        });
        OnDrop("oldMan/packet2/jammer", {.x = {-400, -250}, .y = {-60, 10}}, [this] {
            Swap("oldMan/packet2/jammer", "tvMan/phone2");
            Reveal("itemPhone");
        });
        OnTap(Clue("itemPhone"), [this] { Show("window/phoneWindow"); });
        OnTap("window/phoneWindow", [this] { Hide("window/phoneWindow"); });
    }

    void CheckCondition() override {
        if (CollectedCount() <= 8) return;
        Reveal("itemOldMan");
        Swap("oldMan/head1", "oldMan/head2");
    }
};

/// The scrapyard.
class SceneOne1071 final : public VisitorRoom {};

/// The croft.
class SceneOne2071 final : public VisitorRoom {};

REGISTER_COMPONENT(SceneOne1071);
REGISTER_COMPONENT(SceneOne2071);

}  // namespace
}  // namespace Kestrune
