/*
 * Looks up a glyph by key, or rasterises it and copies its alpha into the current page, a texture
 * that fills row by row. `Get` calls `Pack`, which has `MakeRoom` settle the row and page before
 * it writes; the pen, row and page fields keep that place between calls. Filled pages are written
 * no more, and live on through the glyphs that share them.
 */
#include "engine/ui/glyph_cache.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace Engine {
namespace {

constexpr int kPageSide = 512;
constexpr int kMaxPages = 32;
/// Clear pixels around each glyph, so that filtering neither cuts its edge nor picks up its neighbour.
constexpr int kMargin = 1;
constexpr int kChannels = 4;

/// White throughout: filtering would otherwise give every glyph a dark fringe.
std::shared_ptr<Texture> ClearPage() {
    auto page = std::make_shared<Texture>();
    page->pixels = {kPageSide, kPageSide,
                    std::vector<std::uint8_t>(std::size_t{kPageSide} * kPageSide * kChannels, 0xFF)};
    for (std::size_t alpha = 3; alpha < page->pixels.rgba.size(); alpha += kChannels)
        page->pixels.rgba[alpha] = 0;
    return page;
}

}  // namespace

GlyphCache::Glyph GlyphCache::Get(const Key& key) {
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Fonts& fonts = Runtime::Current().GetPlatform().fonts;
    const Glyph glyph = Pack(fonts.Rasterise(key.character, key.weight, key.size, key.outline));
    // Empty results are stored too, so a space is not rasterised again at each use.
    glyphs_.emplace(key, glyph);
    return glyph;
}

GlyphCache::Glyph GlyphCache::Pack(const Fonts::Glyph& raster) {
    const Pixels& ink = raster.pixels;
    const int width = ink.width + 2 * kMargin;
    const int height = ink.height + 2 * kMargin;
    // The margins leave room for ink of at most 510 by 510. Returning before `MakeRoom` keeps the
    // page position as it was.
    if (ink.rgba.empty() || width > kPageSide || height > kPageSide) return {};
    MakeRoom(width, height);

    for (int y = 0; y < ink.height; ++y) {
        const std::uint8_t* from = ink.rgba.data() + std::ptrdiff_t{y} * ink.width * kChannels;
        std::uint8_t* to = page_->pixels.rgba.data() +
                           (std::ptrdiff_t{rowTop_ + kMargin + y} * kPageSide + penX_ + kMargin) * kChannels;
        // Only alpha is copied; the colour bytes stay white.
        for (int x = 0; x < ink.width; ++x) to[x * kChannels + 3] = from[x * kChannels + 3];
    }
    ++page_->revision;

    const Vec2 corner{penX_, rowTop_};
    // The bounds grow by the margin, as `uv` does, so the ink keeps its place and scale.
    const Vec2 topLeft = raster.bearing + Vec2{-kMargin, kMargin};
    penX_ += width;
    rowHeight_ = std::max(rowHeight_, height);
    return {.texture = page_,
            .uv = {corner / kPageSide, (corner + Vec2{width, height}) / kPageSide},
            .bounds = {topLeft - Vec2{0, height}, topLeft + Vec2{width, 0}}};
}

void GlyphCache::MakeRoom(int width, int height) {
    // With the pen at 500, a width of 20 would reach 520, so a new row starts below the tallest
    // glyph of this one.
    if (penX_ + width > kPageSide) {
        rowTop_ += rowHeight_;
        penX_ = rowHeight_ = 0;
    }
    if (page_ && rowTop_ + height <= kPageSide) return;
    // A full cache starts over. Batches that are still to be drawn keep their pages alive.
    if (++pageCount_ > kMaxPages) {
        glyphs_.clear();
        // Counts the page made just below.
        pageCount_ = 1;
    }
    page_ = ClearPage();
    penX_ = rowTop_ = rowHeight_ = 0;
}

}  // namespace Engine
