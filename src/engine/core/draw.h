// What the engine hands to a renderer: textures, and batches of triangles in world units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

/// RGBA bytes with straight alpha, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A picture file, or pixels made at run time. It costs nothing until it is first drawn, and the renderer's
/// copy goes when it does, or sooner: a display that holds more than its budget lets go of the copies drawn
/// longest ago, and makes them again if they are drawn again.
struct Texture {
    struct Upload {
        virtual ~Upload() = default;
    };

    /// A path under the assets folder; empty when `pixels` is the picture.
    std::string file;
    Pixels pixels;
    /// Raised by whoever changes `pixels`.
    int revision = 0;
    mutable std::unique_ptr<Upload> upload;
};

struct Vertex {
    Vec2 position;
    Color color;
    /// (0, 0) is the texture's top left corner.
    Vec2 uv;
};

/// Triangles that share a texture; without one they are flat colour.
struct Batch {
    std::shared_ptr<const Texture> texture;
    Rect clip = kScreenRect;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    /// Adds `rect` as mapped by `transform`. `uv.min` is the texture point of its top left corner.
    void AddQuad(const Rect& rect, Color color, const Rect& uv = {{0, 0}, {1, 1}},
                 const Affine& transform = {});
};

/// Back to front.
using DrawList = std::vector<Batch>;

}  // namespace Engine
