#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// A flip-book: shows the images below its node one at a time. They all start active, and the node has no
/// image of its own.
class SpriteFrameItem final : public Component {
    static constexpr Seconds cutTime = 0.2s;

    void OnStart() override { imageList = GetNode().GetAllInChildren<Image>(); }

    void Update() override {
        curTime += DeltaTime();
        if (!HasReached(curTime, cutTime)) return;
        curTime = {};
        if (index >= imageList.size()) index = 0;
        for (std::size_t i = 0; i < imageList.size(); ++i) imageList[i]->GetNode().SetActive(i == index);
        ++index;
    }

    std::vector<Ref<Image>> imageList;
    Seconds curTime{};
    /// The frame to show next.
    std::size_t index = 0;
};

REGISTER_COMPONENT(SpriteFrameItem);

}  // namespace
}  // namespace Kestrune
