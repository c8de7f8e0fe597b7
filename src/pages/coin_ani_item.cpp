/*
 * Sends coins to a point with staggered tweens and counts them in as they land; CoinAniItem2
 * scatters them with a clip first and starts the flight 0.7 s later.
 */
#include "pages/coin_ani_item.h"

#include "engine/scene/registry.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(CoinAniItem);
REGISTER_COMPONENT(CoinAniItem2);

void CoinFlight::OnCreate() {
    childs = GetNode().GetAllInChildren<Image>();
}

void CoinFlight::FlyTo(Vec2 worldPosition) {
    count = 0;
    for (const Ref<Image>& image : childs) {
        Node& coin = image->GetNode();
        coin.KillTweens();
        coin.Show();
        // count doubles as the stagger index: coins 0, 1 and 2 leave after 0, 0.05 and 0.1 s.
        // After the loop it equals the number of coins to wait for.
        coin.TweenWorld(worldPosition, 0.3s).SetDelay(count++ * 0.05s).Then(this, &CoinFlight::OnAniCheck);
    }
}

void CoinFlight::OnAniCheck() {
    if (--count == 0) Gather(false);
}

void CoinFlight::Gather(bool shown) {
    for (const Ref<Image>& image : childs) {
        Node& coin = image->GetNode();
        coin.KillTweens();
        coin.SetLocalPosition({});
        coin.SetActive(shown);
    }
}

void CoinAniItem2::StartAni(Vec2 tar) {
    GetNode().Show();
    const auto ani = GetNode().Get<ClipPlayer>();
    ani->Rewind();
    Gather(true);
    ani->Play("DailyCoinAnimation");
    targetPos = tar;
    After(0.7s, &CoinAniItem2::PlayAniDelay);
}

}  // namespace Kestrune
