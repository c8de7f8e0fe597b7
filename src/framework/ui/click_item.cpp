/*
 * Looks for a pointer press on each update, and replays the effect at that spot.
 */
#include "framework/ui/click_item.h"

#include "engine/scene/registry.h"
#include "framework/core/audio_config.h"
#include "framework/core/utils.h"

namespace Kestrune {

REGISTER_COMPONENT(ClickItem);

void ClickItem::InitEvent() {
    skeletonGraphic_ = Get<Engine::Rig>("SkeletonGraphic");
}

void ClickItem::Update() {
    const auto press = Engine::Runtime::Current().PointerPress();
    if (!press) return;
    GetNode().SetWorldPosition(*press);
    skeletonGraphic_->GetNode().Show();
    // Clears what an earlier press may still be playing, so that the animation starts over.
    skeletonGraphic_->ClearTracks();
    skeletonGraphic_->Play("animation");
    Utils::PlayAudio(AudioConfig::Click1);
}

}  // namespace Kestrune
