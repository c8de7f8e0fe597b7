/*
 * Appends a mapped rectangle to a batch as four vertices and two triangles that share a diagonal.
 */
#include "engine/core/draw.h"

namespace Engine {

void Batch::AddQuad(const Rect& rect, Color color, const Rect& uv, const Affine& transform) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{transform * Vec2{rect.min.x, rect.max.y}, color, uv.min},
                                     {transform * rect.max, color, {uv.max.x, uv.min.y}},
                                     {transform * Vec2{rect.max.x, rect.min.y}, color, uv.max},
                                     {transform * rect.min, color, {uv.min.x, uv.max.y}}});
    // Indices count on from the vertices already there: with 4 present, the quad adds 4, 5, 6 and
    // 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace Engine
