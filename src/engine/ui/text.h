// A label. Its font size, wrapping and so on are the plain fields of `TextStyle`, where the tags are listed
// too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_layout.h"

namespace Engine {

class Text : public Graphic, public Measurable, public TextStyle {
public:
    Align alignment = Align::Centre;
    /// In the node's units; 0 for none.
    float outlineWidth = 0;
    Color outlineColor = kBlack;

    const std::string& GetText() const { return text_; }
    virtual void SetText(std::string text);

    /// These answer for the text and rectangle as they are now, on an inactive node too.
    int LineCount() { return static_cast<int>(Layout().lines.size()); }
    /// `fontSize`, or the size that `autoSize` chose.
    float ShownFontSize() { return Layout().fontSize; }
    /// The width unwrapped; the height at the node's present width.
    float PreferredSize(Axis axis) override;
    /// The sum of the advances of `characters` at this label's size and weight; tags count as plain text.
    float Advance(std::string_view characters) const { return AdvanceOf(characters, *this); }

    void Draw(DrawList& out, const Rect& rect, float pixelsPerUnit) override;
    bool IsPixelAligned() const override { return true; }
    void Load(Fields& fields) override;

private:
    /// A layout, and what it was made for.
    struct CachedLayout {
        TextLayout layout;
        TextStyle style;
        Vec2 room;
        int revision = -1;
    };

    const TextLayout& Layout();
    const TextLayout& Layout(CachedLayout& cache, Vec2 room);
    float ChooseRasterScale(float pixelsPerUnit);

    std::string text_;
    int revision_ = 0;
    CachedLayout shown_;
    CachedLayout unwrapped_;
    CachedLayout wrapped_;
    /// Pixels to a unit: of the glyphs in use, and of the screen at the last draw.
    float rasterScale_ = 0;
    float drawnScale_ = 0;
    std::int64_t drawnFrame_ = 0;
};

}  // namespace Engine
