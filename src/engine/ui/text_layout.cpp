/*
 * Turns a text with tags into lines of marks with their places. `MarkupReader` reads the text once
 * into marks measured for a font size of 1, and `LayOutAt` breaks these into lines and scales them
 * to a real size. With `autoSize`, `LayOutText` tries the same marks at ever smaller sizes until
 * an attempt fits, so the marks themselves must stay unscaled.
 */
#include "engine/ui/text_layout.h"

#include <charconv>
#include <span>

#include "engine/scene/runtime.h"
#include "engine/ui/utf8.h"

namespace Engine {
namespace {

using Mark = TextLayout::Mark;

/// Everything is measured at this one size and scaled, so that hinting cannot move a line break.
constexpr int kMeasuringSize = 128;
/// Lets a text fit a rectangle that was sized from its own measure.
constexpr float kRoundingSlack = 0.01F;
// Unicode's object replacement character, which holds the place of an inline sprite. It is neither
// a space nor within the unspaced ranges, so its neighbours decide whether a line may break beside
// it.
constexpr char32_t kSpriteCharacter = 0xFFFC;

Fonts& GameFonts() {
    return Runtime::Current().GetPlatform().fonts;
}

// Leaves `text` as it was on a mismatch, so that `Obey` can try one prefix after another.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<Color> ParseHexColor(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    // Parsing stops at the first character that is no hex digit, so anything short of the end is
    // refused. Eight digits just fill the 32 bits.
    if (std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;
    // Six digits get a full alpha: `FF8000` becomes `FF8000FF`.
    if (digits.size() == 6) bits = bits << 8 | 0xFF;
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

/// Reads a text into marks whose advances are for a font size of 1.
class MarkupReader {
public:
    explicit MarkupReader(const TextStyle& style) : style_(style) {}

    // Moves the marks out, so a reader serves for one text; the `&&` makes callers use it as a
    // temporary.
    std::vector<Mark> Read(std::string_view text) && {
        while (!text.empty()) {
            if (style_.richText && TakeTag(text)) continue;
            const char32_t character = Utf8::Take(text);
            // Without its carriage return, a Windows line ending counts as one newline.
            if (character != '\r') Add(character == '\t' ? ' ' : character);
        }
        Measure();
        return std::move(marks_);
    }

private:
    Mark& Add(char32_t character) {
        return marks_.emplace_back(
            Mark{.character = character,
                 .weight = style_.bold || boldDepth_ > 0 ? FontWeight::Bold : FontWeight::Regular,
                 .color = colors_.empty() ? std::nullopt : std::optional(colors_.back())});
    }

    bool TakeTag(std::string_view& text) {
        const std::size_t end = text.starts_with('<') ? text.find('>') : std::string_view::npos;
        // When the tag is refused, `text` is untouched and `Read` adds the `<` as a plain
        // character. In `a < b > c` everything is therefore shown.
        if (end == std::string_view::npos || !Obey(text.substr(1, end - 1))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

    /// False for what is not a tag.
    bool Obey(std::string_view tag) {
        if (tag == "b") {
            ++boldDepth_;
        } else if (tag == "/b") {
            // Depth is counted, so an inner `</b>` does not end an outer bold, and a stray one
            // does nothing.
            boldDepth_ = std::max(0, boldDepth_ - 1);
        } else if (tag == "/color") {
            // Returns to the colour around this one, or to the label's own once the stack is
            // empty.
            if (!colors_.empty()) colors_.pop_back();
        } else if (TakePrefix(tag, "#") || TakePrefix(tag, "color=#")) {
            const std::optional<Color> color = ParseHexColor(tag);
            if (!color) return false;
            colors_.push_back(*color);
        } else if (TakePrefix(tag, "sprite=") && style_.sprites) {
            Handle<Sprite> sprite = style_.sprites->GetSprite(tag);
            if (!sprite) return false;
            Add(kSpriteCharacter).sprite = std::move(sprite);
        } else {
            return false;
        }
        return true;
    }

    void Measure() {
        Fonts& fonts = GameFonts();
        char32_t next = 0;
        // Runs backwards because the advance of a glyph is asked for together with the glyph after
        // it. A newline or a sprite resets `next` to 0, so nothing is paired across it.
        for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) {
            const bool isGlyph = !mark->sprite && mark->character != '\n';
            if (isGlyph) {
                mark->advance =
                    fonts.Advance(mark->character, next, mark->weight, kMeasuringSize) / kMeasuringSize;
            } else if (mark->sprite) {
                // Keeps the picture's proportions: one twice as wide as it is high advances by
                // twice the inline height.
                mark->advance = kInlineSpriteHeight * mark->sprite->size.x / mark->sprite->size.y;
            }
            next = isGlyph ? mark->character : 0;
        }
    }

    const TextStyle& style_;
    std::vector<Mark> marks_;
    std::vector<Color> colors_;
    int boldDepth_ = 0;
};

bool IsSpace(char32_t character) {
    return character == ' ' || character == U'\u3000';
}

/// Chinese and Japanese break between any two characters. Korean is spaced, and breaks as Latin does.
bool IsUnspacedScript(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || (character >= 0x20000 && character <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst =
        U",.!?:;)]}…—”’、。，．！？：；）】》〉」』〕・ー々～ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    constexpr std::u32string_view kNeverLast = U"([{“‘（【《〈「『〔";
    // Spaces stay at the end of the line before, where they count neither as overflow nor as
    // width.
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
        return false;
    // A break may follow the dash in `well-known`, but `-5` and `3-5` stay whole.
    const bool afterDash = (before == '-' || before == U'—') && (after < '0' || after > '9');
    return afterDash || IsUnspacedScript(before) || IsUnspacedScript(after);
}

struct LineEnd {
    std::size_t length;
    // Set when no allowed break was found and the line ends inside a word. `LayOutAt` takes that
    // as not fitting, so `autoSize` goes on to a smaller size.
    bool splitsWord = false;
};

/// How many marks go on the next line, its newline included; always at least one.
LineEnd FindLineEnd(std::span<const Mark> marks, float width) {
    std::size_t lastBreak = 0;
    float pen = 0;
    for (std::size_t index = 0; index < marks.size(); ++index) {
        const char32_t character = marks[index].character;
        if (character == '\n') return {index + 1};
        if (index > 0 && MayBreakBetween(marks[index - 1].character, character)) lastBreak = index;
        pen += marks[index].advance;
        // With advances of 1 and a width of 3, `ab cd` overflows at `c` and ends after the space,
        // at a length of 3. The first mark is taken however wide it is, or the loop in `LayOutAt`
        // would never end.
        if (pen > width && index > 0 && !IsSpace(character)) {
            return lastBreak > 0 ? LineEnd{lastBreak} : LineEnd{index, true};
        }
    }
    return {marks.size()};
}

TextLayout::Line MakeLine(std::span<const Mark> marks, float fontSize) {
    TextLayout::Line line;
    float pen = 0;
    // Copied, as the same marks are scaled afresh for the next size tried.
    for (Mark mark : marks) {
        if (mark.character == '\n') break;
        mark.x = pen;
        mark.advance *= fontSize;
        pen += mark.advance;
        // Trailing spaces leave the width alone, so centred and right-aligned lines are placed by
        // what is seen.
        if (!IsSpace(mark.character)) line.width = pen;
        line.marks.push_back(std::move(mark));
    }
    return line;
}

struct Attempt {
    TextLayout layout;
    bool fits = true;
};

Attempt LayOutAt(float fontSize, std::span<const Mark> marks, const TextStyle& style, Vec2 room) {
    room += {kRoundingSlack, kRoundingSlack};
    Attempt attempt{{.fontSize = fontSize}};
    TextLayout& layout = attempt.layout;
    // Read before the loop, which uses up `marks`. A text that ends in a newline gets an empty
    // last line, so `a` and a newline make two lines.
    const bool endsWithNewline = !marks.empty() && marks.back().character == '\n';
    while (!marks.empty()) {
        // The advances are for a size of 1, so the room is divided by the size instead of scaling
        // every mark.
        const LineEnd end = FindLineEnd(marks, style.wrap ? room.x / fontSize : INFINITY);
        if (end.splitsWord) attempt.fits = false;
        layout.lines.push_back(MakeLine(marks.first(end.length), fontSize));
        marks = marks.subspan(end.length);
    }
    if (endsWithNewline) layout.lines.emplace_back();

    const Fonts::Line metrics = GameFonts().Metrics(FontWeight::Regular, kMeasuringSize);
    // The font is centred on the line, unless that would push its ascent out of the top.
    const float ascent = metrics.ascent / kMeasuringSize;
    // The ascent wins when ascent and descent together are more than the line height.
    const float baseline = std::max(ascent, (kLineHeight + ascent - metrics.descent / kMeasuringSize) / 2);
    for (float top = 0; TextLayout::Line & line : layout.lines) {
        line.baseline = top + baseline * fontSize;
        // The height is that of the bottom of the latest line, so no spacing is added below the
        // last. `lineSpacing` is a percentage of the font size: 10 at size 50 adds 5 units between
        // lines.
        layout.size = {std::max(layout.size.x, line.width), top + kLineHeight * fontSize};
        top += (kLineHeight + style.lineSpacing / 100) * fontSize;
    }
    if (layout.size.x > room.x || layout.size.y > room.y) attempt.fits = false;
    return attempt;
}

}  // namespace

float AdvanceOf(std::string_view characters, const TextStyle& style) {
    float sum = 0;
    while (!characters.empty()) {
        const FontWeight weight = style.bold ? FontWeight::Bold : FontWeight::Regular;
        // Passes 0 for the next character, so each advance stands alone, unlike those in a layout.
        sum += GameFonts().Advance(Utf8::Take(characters), 0, weight, kMeasuringSize);
    }
    return sum * style.fontSize / kMeasuringSize;
}

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 room) {
    const std::vector<Mark> marks = MarkupReader(style).Read(text);
    if (!style.autoSize) return LayOutAt(style.fontSize, marks, style, room).layout;
    // From the largest size down, a point at a time.
    for (int step = 0; style.fontSizeMax - static_cast<float>(step) > style.fontSizeMin; ++step) {
        // From 20 down to a minimum of 17.5 this tries 20, 19 and 18.
        const float size = style.fontSizeMax - static_cast<float>(step);
        if (Attempt attempt = LayOutAt(size, marks, style, room); attempt.fits)
            return std::move(attempt.layout);
    }
    // The minimum is the last resort, and is returned whether or not it fits.
    return LayOutAt(style.fontSizeMin, marks, style, room).layout;
}

}  // namespace Engine
