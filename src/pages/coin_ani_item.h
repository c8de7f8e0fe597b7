// Handfuls of coins that fly, one after another, to a point of the screen. Every image at or below the
// component's node is a coin.
#pragma once

#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/ui/image.h"

namespace Kestrune {

class CoinFlight : public Engine::Component {
protected:
    void OnCreate() override;
    /// Once the last coin has arrived, all are hidden and put back.
    void FlyTo(Engine::Vec2 worldPosition);
    /// Ends any flight, and stacks the coins where they start from.
    void Gather(bool shown);

private:
    void OnAniCheck();

    std::vector<Engine::Ref<Engine::Image>> childs;
    /// Coins still on their way.
    int count = 0;
};

class CoinAniItem final : public CoinFlight {
public:
    void StartAni(Engine::Vec2 tar) { FlyTo(tar); }
};

/// Scatters its coins with a clip before they fly.
class CoinAniItem2 final : public CoinFlight {
public:
    void StartAni(Engine::Vec2 tar);

private:
    void PlayAniDelay() { FlyTo(targetPos); }

    Engine::Vec2 targetPos;
};

}  // namespace Kestrune
