#include "engine/ui/text.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/glyph_cache.h"

namespace Engine {
namespace {

/// Adds the marks of one label to a draw list, on the pixel grid of their raster.
class Painter {
public:
    Painter(DrawList& out, float fontSize, float rasterScale)
        : out_(out),
          fontSize_(fontSize),
          size_(std::clamp(static_cast<int>(std::lround(fontSize * rasterScale)), 1, GlyphCache::kMaxSize)),
          // Within half a pixel of the true size, one texel is made exactly one pixel, which keeps stems
          // sharp.
          pixel_(size_ < GlyphCache::kMaxSize ? 1 / rasterScale : fontSize / GlyphCache::kMaxSize) {}

    void AddGlyph(const TextLayout::Mark& mark, Vec2 pen, Color color, float outlineWidth = 0) {
        const int outline = std::clamp(static_cast<int>(std::lround(outlineWidth / pixel_)),
                                       outlineWidth > 0 ? 1 : 0, GlyphCache::kMaxOutline);
        const GlyphCache::Glyph glyph = cache_.Get({mark.character, mark.weight, size_, outline});
        if (!glyph.texture) return;
        const Vec2 origin{std::round(pen.x / pixel_), std::round(pen.y / pixel_)};
        const Rect quad{(origin + glyph.bounds.min) * pixel_, (origin + glyph.bounds.max) * pixel_};
        BatchFor(glyph.texture).AddQuad(quad, color, glyph.uv);
    }

    void AddSprite(const TextLayout::Mark& mark, Vec2 pen, float alpha) {
        const Vec2 corner = pen - Vec2{0, kInlineSpriteDrop * fontSize_};
        const Vec2 size{mark.advance, kInlineSpriteHeight * fontSize_};
        BatchFor(mark.sprite->texture).AddQuad({corner, corner + size}, kWhite.WithAlpha(alpha));
    }

private:
    Batch& BatchFor(const std::shared_ptr<const Texture>& texture) {
        if (out_.empty() || out_.back().texture != texture) out_.push_back({.texture = texture});
        return out_.back();
    }

    DrawList& out_;
    GlyphCache& cache_ = Runtime::Current().Service<GlyphCache>();
    float fontSize_;
    int size_;
    /// Units to a pixel of the raster.
    float pixel_;
};

/// Visits every mark with the place of its pen.
template <class Visit>
void ForEachMark(const TextLayout& layout, const Rect& rect, Align alignment, Visit visit) {
    const Vec2 share = LeadingShare(alignment);
    const float top = rect.max.y - (rect.Size().y - layout.size.y) * share.y;
    for (const TextLayout::Line& line : layout.lines) {
        const float left = rect.min.x + (rect.Size().x - line.width) * share.x;
        for (const TextLayout::Mark& mark : line.marks) visit(mark, Vec2{left + mark.x, top - line.baseline});
    }
}

}  // namespace

REGISTER_COMPONENT(Text);

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

float Text::PreferredSize(Axis axis) {
    if (axis == Axis::Horizontal) return Layout(unwrapped_, {INFINITY, INFINITY}).size.x;
    return Layout(wrapped_, {GetNode().Size().x, INFINITY}).size.y;
}

const TextLayout& Text::Layout() {
    return Layout(shown_, GetNode().Size());
}

const TextLayout& Text::Layout(CachedLayout& cache, Vec2 room) {
    const TextStyle& style = *this;
    if (cache.revision != revision_ || cache.room != room || cache.style != style) {
        cache = {LayOutText(text_, style, room), style, room, revision_};
    }
    return cache.layout;
}

/// At rest, glyphs are rasterised at the scale they are shown at. While that scale changes they are
/// stretched, and replaced only when they get too coarse or too fine, so that a tween neither shimmers nor
/// fills the cache.
float Text::ChooseRasterScale(float pixelsPerUnit) {
    constexpr std::int64_t kRecentFrames = 6;
    const std::int64_t frame = Runtime::Current().Frame();
    const bool sameScale = std::abs(pixelsPerUnit - drawnScale_) < pixelsPerUnit * 1e-4F;
    // A fast display draws one frame twice, which says nothing about whether the scale has come to rest.
    if (sameScale && frame == drawnFrame_) return rasterScale_;

    const bool changing = !sameScale && drawnScale_ > 0 && frame - drawnFrame_ <= kRecentFrames;
    if (!changing) {
        rasterScale_ = pixelsPerUnit;
    } else if (pixelsPerUnit > rasterScale_ * 1.3F || pixelsPerUnit < rasterScale_ / 2) {
        rasterScale_ = std::exp2(std::ceil(std::log2(pixelsPerUnit)));
    }
    drawnScale_ = pixelsPerUnit;
    drawnFrame_ = frame;
    return rasterScale_;
}

void Text::Draw(DrawList& out, const Rect& rect, float pixelsPerUnit) {
    const TextLayout& layout = Layout(shown_, rect.Size());
    if (layout.fontSize <= 0) return;
    Painter painter(out, layout.fontSize, ChooseRasterScale(pixelsPerUnit));
    // All outlines go first, so that none covers the letter beside it.
    if (outlineWidth > 0) {
        ForEachMark(layout, rect, alignment, [&](const TextLayout::Mark& mark, Vec2 pen) {
            if (!mark.sprite)
                painter.AddGlyph(mark, pen, outlineColor * kWhite.WithAlpha(color.a), outlineWidth);
        });
    }
    ForEachMark(layout, rect, alignment, [&](const TextLayout::Mark& mark, Vec2 pen) {
        if (mark.sprite) return painter.AddSprite(mark, pen, color.a);
        painter.AddGlyph(mark, pen, mark.color ? *mark.color * kWhite.WithAlpha(color.a) : color);
    });
}

void Text::Load(Fields& fields) {
    Graphic::Load(fields);
    fields.Read("text", text_);
    ++revision_;
    fields.Read("fontSize", fontSize);
    fields.Read("bold", bold);
    ReadAlign(fields, "alignment", alignment);
    fields.Read("lineSpacing", lineSpacing);
    fields.Read("wrap", wrap);
    fields.Read("richText", richText);
    fields.Read("autoSize", autoSize);
    fields.Read("fontSizeMin", fontSizeMin);
    fields.Read("fontSizeMax", fontSizeMax);
    fields.Read("outlineWidth", outlineWidth);
    fields.Read("outlineColor", outlineColor);
    fields.Read("sprites", sprites);
}

}  // namespace Engine
