/*
 * Records the newest component as the scene's instance on creation, and on start fits the node's
 * anchors to the screen's safe rectangle.
 */
#include "framework/ui/safe_area.h"

#include "engine/scene/registry.h"
#include "engine/ui/screen.h"
#include "framework/core/singleton.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(SafeArea);

Ref<SafeArea> SafeArea::Instance() {
    return SceneInstance<SafeArea>();
}

void SafeArea::OnCreate() {
    SceneInstance<SafeArea>() = this;
}

void SafeArea::OnStart() {
    ApplySafeArea(ScreenSafeArea());
}

void SafeArea::ApplySafeArea(const Rect& safeArea) {
    // Anchors are fractions, so pixels are divided by the reference size: x = 50 on a width of
    // 1000 would give 0.05.
    const auto share = [](Vec2 point) { return Vec2{point.x / kScreenSize.x, point.y / kScreenSize.y}; };
    GetNode().anchorMin = share(safeArea.min);
    GetNode().anchorMax = share(safeArea.max);
}

}  // namespace Kestrune
