// Rasterised glyphs, packed in rows on a few shared textures so that a label is drawn in one batch.
#pragma once

#include <map>
#include <memory>

#include "engine/core/platform.h"

namespace Engine {

class GlyphCache {
public:
    /// Above this many pixels to the em, glyphs are stretched rather than rasterised.
    static constexpr int kMaxSize = 256;
    static constexpr int kMaxOutline = 32;

    struct Key {
        char32_t character;
        FontWeight weight;
        int size;
        int outline;

        auto operator<=>(const Key&) const = default;
    };
    struct Glyph {
        /// Null for a glyph without ink.
        std::shared_ptr<const Texture> texture;
        Rect uv;
        /// In pixels from the pen on the baseline, y up.
        Rect bounds;
    };

    Glyph Get(const Key& key);

private:
    Glyph Pack(const Fonts::Glyph& raster);
    void MakeRoom(int width, int height);

    std::map<Key, Glyph> glyphs_;
    std::shared_ptr<Texture> page_;
    int pageCount_ = 0;
    int penX_ = 0;
    int rowTop_ = 0;
    int rowHeight_ = 0;
};

}  // namespace Engine
