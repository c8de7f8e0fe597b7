/*
 * Builds nodes from short layout texts and checks what components for the whole screen, for
 * drawing and for language do to them. Most effects appear only after a tick or a wait, while the
 * scaler and the localized image are settled by the build alone. Display, language, time scale and
 * files are set up in the test before the component acts on them.
 */
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "framework/core/localize_utils.h"
#include "framework/ui/localize_components.h"
#include "framework/ui/safe_area.h"
#include "framework/ui/screen_blur_effect.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

using ScreenEffectsTest = FrameworkTest;

TEST_F(ScreenEffectsTest, TheLatestCaptureRequestIsAnsweredEvenWhenHiddenAndPaused) {
    // A hidden node and a time scale of zero show that the capture depends neither on visibility
    // nor on game time.
    Build("ScreenBlurEffect: {}")->Hide();
    GetRuntime().timeScale = 0;
    std::weak_ptr<const Texture> capture;
    ScreenBlurEffect::Instance()->EnableBlurRender(nullptr, {&owner, Note("replaced")});
    ScreenBlurEffect::Instance()->EnableBlurRender(
        nullptr, {&owner, [&](const ScreenBlurEffect::Capture& texture) {
                      // Only a weak reference is kept, so its expiry at the end shows that nothing
                      // holds the capture once the callback has returned.
                      capture = texture;
                      trail.push_back(fmt::format("{}x{}", texture->pixels.width, texture->pixels.height));
                  }});
    EXPECT_THAT(trail, IsEmpty());
    Tick(3);
    EXPECT_THAT(trail, ElementsAre("480x270"));
    EXPECT_TRUE(capture.expired());
}

TEST_F(ScreenEffectsTest, ASafeAreaAvoidsTheNotch) {
    // On a centred screen of 1920 by 1080 this moves the left edge in by 96 and the upper y limit
    // by 54.
    display.safeArea = {{-864, -540}, {960, 486}};
    const auto node = Build("SafeArea: {}");
    Tick();
    EXPECT_EQ(&SafeArea::Instance()->GetNode(), node.Get());
    EXPECT_LT((node->WorldBounds().min - display.safeArea.min).Length(), 0.01);
    EXPECT_LT((node->WorldBounds().max - display.safeArea.max).Length(), 0.01);
}

TEST_F(ScreenEffectsTest, AScalerKeepsTheWholeLayoutOnScreen) {
    // The smaller of the two ratios wins. On 1920 by 1080 the first layout allows 2 and 4, so 2;
    // the second allows 4 and 3, so 3.
    EXPECT_FLOAT_EQ(Build("CanvasScalerEx: {referenceResolution: [960, 270]}")->scale.x, 2);
    EXPECT_FLOAT_EQ(Build("CanvasScalerEx: {referenceResolution: [480, 360]}")->scale.x, 3);
}

TEST_F(ScreenEffectsTest, AWaveBendsItsGraphicByPlaceAndTime) {
    Build("{size: [2, 20], Image: {}, UIWaveAnimation: {_waveSpeed: 2}}");
    Wait(1s);
    const DrawList drawn = DrawScreen();
    ASSERT_THAT(drawn.at(0).vertices, testing::SizeIs(4));
    for (const Vertex& vertex : drawn[0].vertices) {
        // Taking the wave away from y must leave half the height, 10, above or below the middle.
        // The 2 is the speed times one second: a corner at x = 1 is shifted by 5 * sin(3), about
        // 0.71.
        EXPECT_NEAR(std::abs(vertex.position.y - 5 * std::sin(vertex.position.x + 2)), 10, 0.01);
    }
}

TEST_F(ScreenEffectsTest, AnImageTakesTheSpriteOfTheLanguageIfThereIsOne) {
    files.Put("signs.sheet.json", R"({"size": [100, 100], "pictures": {
        "zh": {"file": "zh.png", "rect": [0, 0, 10, 10]}, "jp": {"file": "jp.png", "rect": [0, 0, 20, 10]}}})");
    // JP has its own sprite, 20 wide. EN has none here and keeps the image's sprite, 10 wide.
    // Either way the sprite's size replaces the 99 by 99 of the layout.
    for (const auto& [language, width] :
         {std::pair{LocalizeUtils::Language::JP, 20}, {LocalizeUtils::Language::EN, 10}}) {
        // The language must be set before the build, since no tick follows in which the sprite
        // could change.
        Locale::instance().curLanguage = language;
        const auto sign =
            Build("{size: [99, 99], Image: {sprite: 'signs#zh'}, ImageLocalize: {spriteJP: 'signs#jp'}}");
        EXPECT_EQ(sign->Size(), Vec2(width, 10));
    }
}

TEST_F(ScreenEffectsTest, ALabelTakesATextOnceItHasLoaded) {
    const auto label = Build("{Text: {text: before}, TextLocalize: {}}");
    const auto localize = label->Get<TextLocalize>();
    const auto load = std::make_shared<StringLoad>();
    // The routine and the test share one load, so it can stay unfinished for two ticks and then be
    // filled in from here.
    localize->StartRoutine(localize->LoadStringWithCoroutine(load));
    Tick(2);
    *load = {StringLoad::Status::Succeeded, "after"};
    Tick();
    // Neither an empty success nor a failure may replace the text already shown, and the failure
    // is logged.
    localize->SetString({StringLoad::Status::Succeeded, ""});
    localize->SetString({StringLoad::Status::Failed, "lost"});
    EXPECT_EQ(label->Get<Text>()->GetText(), "after");
    log.ExpectError("Failed to load string");
}

}  // namespace
}  // namespace Kestrune
