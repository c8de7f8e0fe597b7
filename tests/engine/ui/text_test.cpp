/*
 * Checks how text is broken into lines, measured, fitted to a size, coloured and drawn, and how
 * damaged UTF-8 is read. Since the block font has fixed widths, the expected numbers follow from
 * counting characters, and colours are sampled from the drawn screen at points worked out from the
 * layout.
 */
#include "engine/ui/text.h"

#include "engine/ui/drawn.h"
#include "engine/ui/utf8.h"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
// At size 20 the block font makes a Latin letter 10 wide, a CJK one 20, and a line 25 high.
using TextTest = DrawnSheetTest;

TEST_F(TextTest, LinesBreakWhereTheirScriptAllows) {
    // The width of 80 holds eight Latin or four CJK characters. Spaces at a break may hang past
    // the edge. A closing mark such as 。 takes the character before it down with it, and an
    // opening bracket goes down with what follows. Korean breaks at its space although one more
    // syllable would fit. Known tags take no width; unknown or unfinished ones stay as text.
    const std::pair<const char*, std::u32string> cases[] = {
        {"", U""},
        {"abc def ghi", U"abc def |ghi|"},
        {"abcdefg   hi", U"abcdefg   |hi|"},
        {"abcdefghijk", U"abcdefgh|ijk|"},
        {"half-open", U"half-|open|"},
        {"a\r\n\nb\n", U"a||b||"},
        {"夜の病院へ", U"夜の病院|へ|"},
        {"门开着呢。走", U"门开着|呢。走|"},
        {"他说了「走」", U"他说了|「走」|"},
        {"文件name七", U"文件name|七|"},
        {"문이 열렸다", U"문이 |열렸다|"},
        {"<#ff0000>abcd</color><b>efgh</b>", U"abcdefgh|"},
        {"a<x>b<#f", U"a<x>b<#f|"},
    };
    for (const auto& [text, expected] : cases) {
        std::u32string lines;
        for (const auto& line : LayOutText(text, {.fontSize = 20}, {80, INFINITY}).lines) {
            for (const auto& mark : line.marks) lines += mark.character;
            lines += U'|';
        }
        EXPECT_EQ(lines, expected) << text;
    }
}

TEST(Utf8Test, DamagedBytesReadAsReplacementsAndSwallowNothingSound) {
    // Stray, cut short, overlong, surrogate and impossible bytes: each run counts as one
    // replacement, and the sound character after it must survive.
    for (std::string_view text : {"\x80!", "\xE9\xAC!", "\xC0\xAF!", "\xED\xA0\x80!", "\xFF!"}) {
        EXPECT_EQ(Utf8::Take(text), Utf8::kReplacement);
        EXPECT_EQ(text, "!");
    }
    EXPECT_THAT(Utf8::Split("aé鬼👻\xE9"), ElementsAre("a", "é", "鬼", "👻", "\xE9"));
}

TEST_F(TextTest, MeasuresFollowEveryChangeAtOnceEvenWhileInactive) {
    const auto node = Build("{active: false, size: [80, 60], Text: {text: abc def ghi, fontSize: 20}}");
    const auto text = node->Get<Text>();
    EXPECT_EQ(text->LineCount(), 2);
    EXPECT_FLOAT_EQ(text->PreferredSize(Axis::Horizontal), 110);
    EXPECT_FLOAT_EQ(text->PreferredSize(Axis::Vertical), 50);
    text->lineSpacing = -40;
    // The spacing is in hundredths of the font size: -40 takes 0.4 * 20 = 8 off the one gap
    // between two lines, so 50 becomes 42.
    EXPECT_FLOAT_EQ(text->PreferredSize(Axis::Vertical), 42);
    node->SetSize({40, 60});
    EXPECT_EQ(text->LineCount(), 3);
    text->SetText("abc");
    EXPECT_EQ(text->LineCount(), 1);
}

TEST_F(TextTest, AutomaticSizeIsTheLargestThatFitsWithoutSplittingAWord) {
    const auto text =
        Build("{size: [80, 60], Text: {autoSize: true, fontSizeMin: 10, fontSizeMax: 40}}")->Get<Text>();
    // At 24, "abc def" takes two lines of 30, filling the 60; at 25 they would need 62.5. Ten
    // letters at 16 are 80 wide. The last word fits at no allowed size, so the minimum stands.
    const std::pair<std::string, float> cases[] = {
        {"a", 40}, {"abc def", 24}, {"abcdefghij", 16}, {std::string(99, 'a'), 10}};
    for (const auto& [words, size] : cases) {
        text->SetText(words);
        EXPECT_EQ(text->ShownFontSize(), size) << words;
    }
}

TEST_F(TextTest, TagsOutlineAndSpritesAreDrawnInPlaceAndFadeWithTheLabel) {
    Build(R"(
size: [200, 100]
Text: {text: 'a<color=#ff0000>b</color>c<sprite=door>', fontSize: 20, alignment: BottomRight, color: [0, 0, 1, 0.5],
       outlineWidth: 3, sprites: room}
)");
    // The line ends at x = 100, so the letter b starts at 70 and its outline of 3 reaches back to
    // 67, over this point.
    EXPECT_EQ(ColorAt({68, -38}), kBlue.WithAlpha(0.5)) << "the next letter's outline must not cover it";
    EXPECT_EQ(ColorAt({75, -38}), kRed.WithAlpha(0.5));
    EXPECT_EQ(ColorAt({85, -38}), kBlue.WithAlpha(0.5));
    EXPECT_EQ(ColorAt({95, -38}), kWhite.WithAlpha(0.5));
    EXPECT_EQ(ColorAt({57.5, -38}), kBlack.WithAlpha(0.5));
    EXPECT_FALSE(ColorAt({75, -20}));
}

TEST_F(TextTest, GlyphsAreSharpAtRestAndNotRemadeThroughoutATween) {
    display.pixelScale = 1.5;
    const auto node = Build("{size: 100, Text: {text: aaa, fontSize: 20}}");
    const auto texelsPerPixel = [&] {
        const Batch batch = DrawScreen().at(0);
        const Vertex& one = batch.vertices.at(0);
        const Vertex& opposite = batch.vertices.at(2);
        return (one.uv - opposite.uv).Length() * static_cast<float>(batch.texture->pixels.width) /
               ((one.position - opposite.position).Length() * display.pixelScale);
    };
    EXPECT_NEAR(texelsPerPixel(), 1, 1e-3);
    EXPECT_EQ(fonts.glyphsRasterised, 1);

    const Tween growth = node->TweenScale(3, 1s).SetEase(Ease::Linear);
    while (growth.IsRunning()) {
        Tick();
        EXPECT_GT(texelsPerPixel(), 0.75);
    }
    EXPECT_LE(fonts.glyphsRasterised, 3);
    // One more frame at rest lets the glyph be remade for its final scale.
    Tick();
    EXPECT_NEAR(texelsPerPixel(), 1, 1e-3);
}

TEST_F(TextTest, AFullGlyphCacheLetsItsPagesGoAndGoesOnDrawing) {
    const auto text = Build("Text: {text: 鬼門夜, fontSize: 256}")->Get<Text>();
    // A weak pointer, since a strong one would keep the page alive and the last check could never
    // pass.
    const std::weak_ptr<const Texture> firstPage = DrawScreen().at(0).texture;
    for (; text->fontSize > 200; --text->fontSize) ASSERT_TRUE(ColorAt({0, 0}));
    EXPECT_TRUE(firstPage.expired());
}

}  // namespace
