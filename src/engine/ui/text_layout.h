// Turns marked-up UTF-8 into placed characters. It knows nothing of nodes or of the scale of the screen, so a
// text wraps in the same places in every window.
//
// Tags: <#rrggbb> or <color=#rrggbb> (both also with alpha) up to </color>; <b> up to </b>; <sprite=id>.
// Anything else in angle brackets is shown as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/platform.h"
#include "engine/scene/assets.h"

namespace Engine {

struct TextStyle {
    float fontSize = 24;
    bool bold = false;
    /// Added to the distance between lines, in hundredths of the font size.
    float lineSpacing = 0;
    bool wrap = true;
    bool richText = true;
    /// Takes the largest size in the range at which the text fits its rectangle, in place of `fontSize`.
    bool autoSize = false;
    float fontSizeMin = 12;
    float fontSizeMax = 72;
    /// Where <sprite=id> looks.
    Handle<Atlas> sprites;

    bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
    struct Mark {
        char32_t character = 0;
        FontWeight weight = FontWeight::Regular;
        /// From a tag.
        std::optional<Color> color;
        /// Stands in place of the character.
        Handle<Sprite> sprite;
        /// From the start of its line.
        float x = 0;
        float advance = 0;
    };
    struct Line {
        std::vector<Mark> marks;
        /// Without trailing spaces.
        float width = 0;
        /// Down from the top of the text.
        float baseline = 0;
    };

    std::vector<Line> lines;
    float fontSize = 0;
    Vec2 size;
};

/// The height of a line as a share of the font size: the same in every script, whichever font supplies it.
inline constexpr float kLineHeight = 1.25F;
/// An inline sprite's height, and how far it hangs below the baseline, as shares of the font size.
inline constexpr float kInlineSpriteHeight = 1;
inline constexpr float kInlineSpriteDrop = 0.2F;

/// The sum of the advances of `characters`, read without tags.
float AdvanceOf(std::string_view characters, const TextStyle& style);

/// Either side of `room` may be infinite.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 room);

}  // namespace Engine
