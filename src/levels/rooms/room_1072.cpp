// Rooms 1072 and 2072: two counters, and at each a customer who cannot leave until he has paid.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// Once seven clues are found, paying with the wallet shows the customer and the girl as they are, and
/// brings out the cat.
class CounterRoom : public RoomScene {
protected:
    explicit CounterRoom(DropBox payingPlace) : payingPlace_(payingPlace) {}

    void Init() override {
        RoomScene::Init();
        OnDrop("wallet", payingPlace_, &CounterRoom::OnWalletDragEnd);
        Show("customer1");
        Hide("customer2", "txtObj", "cat");
        Conceal("itemCat", "itemGirl", "itemGhost1");
        StartMusic("bgm7", 2s);
    }

private:
    void OnWalletDragEnd() {
        if (CollectedCount() <= 6) return;
        Reveal("itemCat", "itemGirl", "itemGhost1");
        Swap("customer1", "customer2");
        Loop("SkeletonGraphicGirl", "animation2");
        SetHittable("wallet", false);
        Show("txtObj", "cat");
    }

    DropBox payingPlace_;
};

/// The all-night shop: the wallet goes on the tray by the till.
class SceneOne1072 final : public CounterRoom {
public:
    SceneOne1072() : CounterRoom({.x = {-200, 15}, .y = {15, 120}}) {}
};

/// The pawnshop: the wallet goes through the hatch in the grille.
class SceneOne2072 final : public CounterRoom {
public:
    SceneOne2072() : CounterRoom({.x = {-93, -20}, .y = {100, 230}}) { switchDelay = 2s; }
};

REGISTER_COMPONENT(SceneOne1072);
REGISTER_COMPONENT(SceneOne2072);

}  // namespace
}  // namespace Kestrune
