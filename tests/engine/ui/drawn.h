// What a draw list shows, for tests that look at the screen without a renderer.
#pragma once

#include <optional>

#include "engine/drawn_sheet.h"
#include "engine/ui/screen.h"

namespace Testing {

/// The vertex colour of the topmost triangle that is drawn over `point`.
inline std::optional<Engine::Color> ColorAt(Engine::Vec2 point) {
    std::optional<Engine::Color> color;
    for (const Engine::Batch& batch : Engine::DrawScreen()) {
        const auto corner = [&](std::size_t index) { return batch.vertices.at(batch.indices.at(index)); };
        for (std::size_t first = 0; first < batch.indices.size() && batch.clip.Contains(point); first += 3) {
            const Engine::Vec2 origin = corner(first).position;
            const Engine::Affine triangle{corner(first + 1).position - origin,
                                          corner(first + 2).position - origin, origin};
            const auto toTriangle = triangle.Inverse();
            const Engine::Vec2 local = toTriangle ? *toTriangle * point : Engine::Vec2{-1, -1};
            if (local.x >= -1e-4F && local.y >= -1e-4F && local.x + local.y <= 1.0001F)
                color = corner(first).color;
        }
    }
    return color;
}

/// Around everything that is drawn.
inline Engine::Rect InkBounds() {
    Engine::Rect bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Engine::Batch& batch : Engine::DrawScreen()) {
        for (const Engine::Vertex& vertex : batch.vertices)
            bounds = bounds.Union({vertex.position, vertex.position});
    }
    return bounds;
}

inline constexpr Engine::Color kRed{1, 0, 0, 1};
inline constexpr Engine::Color kBlue{0, 0, 1, 1};

}  // namespace Testing
