/*
 * Measures and draws characters with SDL_ttf, choosing for each one the main face of its weight or
 * the shared fallback. A `Face` reads its file on first use and then keeps up to two fonts open
 * over those bytes: a large unhinted one for measuring, and one for drawing that changes size on
 * demand. Drawn glyphs are cropped to their ink and, if an outline is wanted, grown and cropped
 * again.
 */
#include "engine/platform/font_files.h"

#include <SDL_ttf.h>

#include <unordered_map>

#include "engine/platform/sdl.h"

namespace Engine {
namespace {

/// SDL measures in whole pixels. Measured this large and scaled down, text wraps alike at every size.
constexpr int kMeasuringSize = 2048;

// A measure of 1024 at size 32 becomes 1024 * 32 / 2048 = 16 pixels.
float Scaled(int measure, int size) {
    return static_cast<float>(measure) * static_cast<float>(size) / kMeasuringSize;
}

/// Cuts the clear margins off a glyph, and makes what is left white.
Fonts::Glyph Cropped(const Pixels& cell, Vec2 bearing) {
    // The fourth byte of a pixel, its alpha, is how much of it the ink covers.
    const auto coverage = [&](int x, int y) {
        return cell.rgba[(static_cast<std::size_t>(y) * cell.width + x) * 4 + 3];
    };
    // The box starts inside out, so the first inked pixel sets all four sides. `right` and
    // `bottom` lie one past the ink.
    int left = cell.width;
    int top = cell.height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            if (coverage(x, y) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    // `right` is still 0 only if no pixel had ink.
    if (right == 0) return {};

    // The bearing's y counts upwards, so rows cut from the top lower it: a bearing of (0, 30) with
    // left 2 and top 5 becomes (2, 25).
    Fonts::Glyph glyph{{right - left, bottom - top}, bearing + Vec2{left, -top}};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            glyph.pixels.rgba.insert(glyph.pixels.rgba.end(), {255, 255, 255, coverage(x, y)});
    }
    return glyph;
}

/// The glyph stamped at every offset within `radius`, with a soft rim.
Fonts::Glyph Grown(const Fonts::Glyph& glyph, int radius) {
    const Pixels& from = glyph.pixels;
    // Room for `radius` more on every side: a 10 by 12 glyph grown by 2 needs 14 by 16.
    Pixels to{from.width + 2 * radius, from.height + 2 * radius};
    to.rgba.resize(static_cast<std::size_t>(to.width) * to.height * 4);
    for (int down = 0; down <= 2 * radius; ++down) {
        for (int across = 0; across <= 2 * radius; ++across) {
            const float distance = Vec2{across - radius, down - radius}.Length();
            // Full strength up to `radius`, fading to nothing one pixel further out. With a radius
            // of 2, an offset of (2, 1) is 2.24 away and gets 0.76, while (2, 2) is 2.83 away and
            // gets 0.17.
            const float strength = std::min(1.0F, static_cast<float>(radius) + 1 - distance);
            if (strength <= 0) continue;
            for (int y = 0; y < from.height; ++y) {
                const std::uint8_t* source = &from.rgba[static_cast<std::size_t>(y) * from.width * 4];
                std::uint8_t* target = &to.rgba[(static_cast<std::size_t>(y + down) * to.width + across) * 4];
                for (int alpha = 3; alpha < from.width * 4; alpha += 4) {
                    // The strongest stamp wins. Adding them up would overflow a byte where they
                    // overlap.
                    target[alpha] =
                        std::max(target[alpha],
                                 static_cast<std::uint8_t>(static_cast<float>(source[alpha]) * strength));
                }
            }
        }
    }
    // The larger picture starts `radius` further left and higher. Only alpha has been filled in so
    // far; cropping makes the colour white.
    return Cropped(to, glyph.bearing + Vec2{-radius, radius});
}

}  // namespace

class FontFiles::Face {
public:
    Face(const AssetFiles& assets, std::string file) : assets_(assets), file_(std::move(file)) {}
    ~Face() {
        // `bytes_` also tells whether `Open` got as far as TTF_Init, which this TTF_Quit has to
        // match. The fonts must be closed before it.
        if (!bytes_) return;
        measuring_.reset();
        drawing_.reset();
        TTF_Quit();
    }

    bool Has(char32_t character) { return TTF_GlyphIsProvided32(Measuring(), character) != 0; }

    Line Metrics(int size) {
        // SDL_ttf gives the descent as a negative number, hence the minus sign.
        return {Scaled(TTF_FontAscent(Measuring()), size), -Scaled(TTF_FontDescent(Measuring()), size)};
    }

    float Advance(char32_t character, char32_t next, int size) {
        // The character fills the upper 32 bits and its neighbour the lower, so each ordered pair
        // has its own key. What is cached is the measure at the large size, so one entry serves
        // every size.
        const std::uint64_t pair = std::uint64_t{character} << 32 | next;
        auto found = advances_.find(pair);
        if (found == advances_.end()) {
            int advance = 0;
            TTF_GlyphMetrics32(Measuring(), character, nullptr, nullptr, nullptr, nullptr, &advance);
            // A `next` of 0 stands for no neighbour, so there is nothing to kern against.
            if (next != 0) advance += TTF_GetFontKerningSizeGlyphs32(Measuring(), character, next);
            found = advances_.emplace(pair, advance).first;
        }
        return Scaled(found->second, size);
    }

    Glyph Rasterise(char32_t character, int size) {
        if (!drawing_) drawing_ = Open(size, TTF_HINTING_LIGHT);
        // `drawingSize_` starts at 0 and callers pass at least 1, so the first call always sets
        // the size. After that it is set only when it changes.
        if (std::exchange(drawingSize_, size) != size) TTF_SetFontSize(drawing_.get(), size);
        const Sdl::Surface cell(TTF_RenderGlyph32_Blended(drawing_.get(), character, {255, 255, 255, 255}));
        if (!cell) return {};  // It has no width.

        // The cell is a line high and starts at the pen, but grows for ink that lies above or left of that.
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(drawing_.get(), character, &left, nullptr, nullptr, &top, nullptr);
        // With an ascent of 30, an accent reaching 34 gives a bearing of 34. Ink starting 2 right
        // of the pen gives 0 here, as `Cropped` adds those 2 clear columns itself.
        return Cropped(Sdl::CopyPixels(*cell),
                       {std::min(left, 0), std::max(top, TTF_FontAscent(drawing_.get()))});
    }

private:
    using Font = Sdl::Owned<TTF_Font, TTF_CloseFont>;

    TTF_Font* Measuring() {
        if (!measuring_) measuring_ = Open(kMeasuringSize, TTF_HINTING_NONE);
        return measuring_.get();
    }

    Font Open(int size, int hinting) {
        // If the file is missing, `bytes_` stays empty, so the next use looks for it and throws
        // again.
        if (!bytes_) {
            bytes_ = assets_.Read(file_);
            if (!bytes_) throw Error("the font {} is missing", file_);
            TTF_Init();
        }
        Font font(
            Sdl::Require(TTF_OpenFontRW(Sdl::Reader(*bytes_), 1, size), "cannot open the font " + file_));
        TTF_SetFontHinting(font.get(), hinting);
        return font;
    }

    const AssetFiles& assets_;
    std::string file_;
    std::optional<std::string> bytes_;
    Font measuring_;
    Font drawing_;
    int drawingSize_ = 0;
    std::unordered_map<std::uint64_t, int> advances_;
};

FontFiles::FontFiles(const AssetFiles& assets)
    : regular_(std::make_unique<Face>(assets, "fonts/text.ttf")),
      bold_(std::make_unique<Face>(assets, "fonts/bold.ttf")),
      fallback_(std::make_unique<Face>(assets, "fonts/fallback.ttf")) {}

FontFiles::~FontFiles() = default;

// A character that neither font has also goes to the fallback, which then draws whatever it has
// for it.
FontFiles::Face& FontFiles::FaceFor(char32_t character, FontWeight weight) {
    // Control characters are in no font, and are not worth reading the large fallback for.
    return character < U' ' || Main(weight).Has(character) ? Main(weight) : *fallback_;
}

Fonts::Line FontFiles::Metrics(FontWeight weight, int size) {
    return Main(weight).Metrics(size);
}

float FontFiles::Advance(char32_t character, char32_t next, FontWeight weight, int size) {
    return FaceFor(character, weight).Advance(character, next, size);
}

Fonts::Glyph FontFiles::Rasterise(char32_t character, FontWeight weight, int size, int outline) {
    // The outline is not part of the size: it is added around the finished glyph.
    const Glyph glyph = FaceFor(character, weight).Rasterise(character, std::max(size, 1));
    return outline > 0 && !glyph.pixels.rgba.empty() ? Grown(glyph, outline) : glyph;
}

}  // namespace Engine
