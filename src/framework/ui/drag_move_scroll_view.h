// The scroll view of a scene: one finger scrolls it, and two fingers or the wheel zoom it.
#pragma once

#include "engine/ui/scroll_view.h"

namespace Kestrune {

class DragMoveScrollView final : public Engine::ScrollView {
public:
    float minScale = 1;
    float m_maxScale = 2;
    // Zooming needs both; scrolling needs neither.
    bool isScenePrefabControl = true;
    bool CanMoveScrollView = true;

    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnWheel(const Engine::PointerEvent& event) override;
    void Load(Engine::Fields& fields) override;

private:
    void Update() override;
    bool CanZoom() const { return content && CanMoveScrollView && isScenePrefabControl; }

    /// Between the two fingers in the last frame, while they pinch.
    std::optional<float> pinchDistance_;
    bool wasPinching_ = false;
};

}  // namespace Kestrune
