// One day of the sign-in calendar: signed, today's, or still to come. Only today's can be tapped.
#pragma once

#include "engine/scene/node.h"

namespace Kestrune {

struct DailySiginData {
    int day = 1;
};

class DailySiginItem final : public Engine::Component {
public:
    void InitView(const DailySiginData& data);
    void RefreshView();
    /// The coins that this day brings.
    int Reward() const;
    /// Scatters the cell's coins.
    void PlayCoinAni1();
    /// Sends them to a point in the world.
    void PlayCoinAni2(Engine::Vec2 tar);

private:
    DailySiginData siginData;
    Engine::Ref<Engine::Node> coinAniItem;
};

}  // namespace Kestrune
