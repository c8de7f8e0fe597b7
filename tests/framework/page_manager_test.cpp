/*
 * Exercises the page manager with stand-alone pages that count their calls. The fixture sets up
 * the canvas and a file for each page, opens the top bar and the home page, and tracks through
 * events whether input is blocked. Tests push, pop and close pages, let time pass for loading and
 * slides, and then compare the stack, the nodes visible in each layer, and positions. Popups
 * differ from pages: they wait for a screen capture and leave the stack through an event.
 */
#include "engine/scene/registry.h"
#include "engine/ui/screen.h"
#include "framework/ui/popup_data.h"
#include "framework/ui/screen_blur_effect.h"
#include "framework/ui/ui_manager.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

using namespace UIConfig;

struct Page : UIBase {
    int shown = 0;
    int removed = 0;
    int preloadedOnce = 0;

    void InitView() override { ++shown; }
    void RemoveView() override { ++removed; }
    void PreloadOnce() override {
        UIBase::PreloadOnce();
        ++preloadedOnce;
    }
    void Preload(Callback<> cb) override {
        // The base has to take the callback first, since PreloadComplete gets no argument and can
        // only report through what the base kept.
        UIBase::Preload(std::move(cb));
        PreloadComplete();
    }
};

/// Like the game's: it waits for a capture, and has itself popped when it closes.
struct PopupHost final : Page {
    void Preload(Callback<> cb) override {
        // Page's own would complete at once, before the capture.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        UIBase::Preload(std::move(cb));
        // A popup that has been shown before needs no new capture and completes at once.
        if (shown > 0) return PreloadComplete();
        ScreenBlurEffect::Instance()->EnableBlurRender(nullptr, {this, &UIBase::PreloadComplete});
    }
    void Close(bool ani, PopupType /*type*/) override {
        UIBase::Close(ani, PopupType::MaxToMin);
        // The fixture answers this event with PopView, which takes the popup off the stack.
        Publish(EventId_TopBarReturn);
    }
    // It closes through the base because this class's own Close would publish the return event
    // again.
    void OnBack() override { UIBase::Close(true, PopupType::None); }
    void RemoveView() override { Publish("popup removed"); }
    using UIBase::Close;
};

struct PageManagerTest : FrameworkTest {
    UIManager& ui = UIManager::instance();
    bool blocked = false;

    PageManagerTest() {
        ui.Init(Build("{size: [960, 540], scale: 2}"));
        for (int id = kTopBar; id <= kWorldTipsPage; ++id) {
            // The size of the literal includes its terminating zero, 9 in all, which also covers
            // the dot: Kestrune.UIShopPage becomes UIShopPage.
            const std::string name = ui.uiController.GetUIData(id)->ClassName.substr(std::size("Kestrune"));
            files.Put("ui/" + name + ".yaml", "Image: {}");
        }
        auto& bus = PubSubManager::instance();
        bus.Register(EventId_ScreenBlock, &owner, [this] { blocked = true; });
        bus.Register(EventId_ScreenUnblock, &owner, [this] { blocked = false; });
        bus.Register(EventId_TopBarReturn, &owner, [this] { ui.PopView(); });
        bus.Register("popup removed", &owner, Note("popup removed"));
        ui.ShowViewAsync(kTopBar);
        Open(kHomePage);
    }

    static void SetUpTestSuite() {
        // A static local is initialised once per process, so the classes are not registered again
        // if the suite is repeated.
        static const bool registered = [] {
            for (const char* name : {"UITopBar", "UIHomePage", "UILevelPage", "UIShopPage", "UIPlayGamePage",
                                     "UICheatPage", "UILevelSelectPage", "UILoadingPage", "UIWorldTips"}) {
                const Registration<Page> page(name);
            }
            const Registration<PopupHost> host("UIPopupPage");
            return true;
        }();
        static_cast<void>(registered);
    }

    void Open(int id, Payload payload = {}) {
        ui.PushView(id, std::move(payload));
        Wait(1s);
    }
    // The result is empty if the manager has no such page, so look at it only after the page was
    // opened or IsShowView holds.
    Ref<Page> View(int id) const { return ui.FindView(id).As<Page>(); }
    Vec2 PositionOf(int id) const { return View(id)->GetNode().LocalPosition(); }

    std::vector<int> Stack() const {
        std::vector<int> ids;
        ids.reserve(ui.UIStack.size());
        for (const auto& entry : ui.UIStack) ids.push_back(entry.record->ID);
        return ids;
    }
    /// The names of the nodes that show in a layer, bottom first.
    static std::vector<std::string> In(const Node& layer) {
        std::vector<std::string> names;
        for (const auto& child : layer.Children()) {
            // Pages that were closed but kept remain as inactive children and are left out.
            if (child->IsActiveSelf()) names.push_back(child->Name());
        }
        return names;
    }
    std::vector<std::string> Sole() const { return In(ui.uiLayer.soleLayer); }
    std::vector<std::string> Panel() const { return In(ui.uiLayer.panelLayer); }
};

TEST_F(PageManagerTest, APageSlidesTheOldOneOutWithInputBlockedAndAPopReversesIt) {
    Open(kLevelSelectPage);
    Open(kPlayGamePage, 2);
    EXPECT_THAT(Sole(), ElementsAre("UIPlayGamePage"));

    ui.PopView({&owner, Note("shown")});
    // The page below is still loaded, so it is shown and reported within the call, before the
    // slide has moved it from -1000.
    EXPECT_THAT(trail, ElementsAre("shown"));
    EXPECT_EQ(PositionOf(kLevelSelectPage), Vec2(-1000, 0));
    Wait(0.45s);
    // The slide ends between 0.45 and 0.55 seconds after the pop, and input stays blocked until
    // then.
    EXPECT_TRUE(blocked);
    EXPECT_GT(PositionOf(kPlayGamePage).x, 900);
    Wait(0.1s);
    EXPECT_FALSE(blocked);
    EXPECT_THAT(Sole(), ElementsAre("UILevelSelectPage"));
    EXPECT_THAT(Stack(), ElementsAre(kHomePage, kLevelSelectPage));
    EXPECT_EQ(PositionOf(kLevelSelectPage), Vec2());
    // The level select page was opened without data; the 2 came from the page popped above it.
    EXPECT_EQ(View(kLevelSelectPage)->Data().As<int>(), 2);
    EXPECT_EQ(View(kLevelSelectPage)->shown, 2);
    EXPECT_EQ(View(kLevelSelectPage)->removed, 1);
    EXPECT_EQ(View(kLevelSelectPage)->preloadedOnce, 1);
}

TEST_F(PageManagerTest, TheShopWaitsForNoOneAndSinksWhenItIsLeft) {
    ui.PushView(kShopPage);
    Tick();
    // The home page is gone after one tick, before the shop has risen from below; an ordinary page
    // slides out together with the new one.
    EXPECT_THAT(Sole(), ElementsAre("UIShopPage"));
    EXPECT_EQ(PositionOf(kShopPage), Vec2(0, -1000));
    Wait(1s);
    ui.PopView();
    Wait(0.45s);
    EXPECT_LT(PositionOf(kShopPage).y, -1400);
    Wait(0.1s);
    EXPECT_THAT(Sole(), ElementsAre("UIHomePage"));
    EXPECT_TRUE(log.Has("UI=>UIShopPage"));
}

TEST_F(PageManagerTest, APushOfTheTopPageCountsOnlyWithOtherData) {
    const Payload two = 2;
    // The fixture has shown the page once. A push without data changes nothing, the first push of
    // the payload shows it again, and the same payload is then ignored. A new 2 counts as other
    // data because payloads are compared by identity. The callback stays silent throughout.
    ui.PushView(kHomePage);
    ui.PushView(kHomePage, two, {&owner, Note("never")});
    ui.PushView(kHomePage, two);
    EXPECT_EQ(View(kHomePage)->shown, 2);
    ui.PushView(kHomePage, 2);
    EXPECT_EQ(View(kHomePage)->shown, 3);
    EXPECT_THAT(Stack(), ElementsAre(kHomePage));
    EXPECT_THAT(trail, IsEmpty());
}

TEST_F(PageManagerTest, APageThatArrivesDuringASlideFinishesIt) {
    // Opening and closing the page beforehand leaves it loaded, so that the later push arrives at
    // once, in the middle of the slide.
    Open(kLevelPage);
    ui.PopView();
    Wait(1s);
    ui.PushView(kLevelSelectPage);
    Wait(0.2s);
    ui.PushView(kLevelPage);
    Wait(0.4s);
    // By now 0.6 seconds have passed since the first push but only 0.4 since the second. The first
    // slide's end must not unblock input while the second still runs, and the home page must be
    // gone already.
    EXPECT_TRUE(blocked);
    EXPECT_THAT(Sole(), ElementsAre("UILevelSelectPage", "UILevelPage"));

    // The page that is on its way out is called back.
    ui.PopView();
    Wait(1s);
    EXPECT_THAT(Sole(), ElementsAre("UILevelSelectPage"));
    EXPECT_EQ(PositionOf(kLevelSelectPage), Vec2());
    EXPECT_FALSE(blocked);
}

TEST_F(PageManagerTest, APopupIsUnseenUntilCapturedDimsTheRestAndClosesOnce) {
    PushPopup(PopupData::For("PopupRate"));
    Tick();
    // The popup must not take taps before its capture is done.
    EXPECT_NE(HitMap().At({}), &View(kPopup)->GetNode());
    Wait(1s);
    EXPECT_EQ(HitMap().At({}), &View(kPopup)->GetNode());
    EXPECT_THAT(Panel(), ElementsAre("UITopBar", "panelBlack", "UIPopupPage"));

    const Ref<Page> host = View(kPopup);
    host->Close(true, PopupType::None);
    Wait(0.2s);
    EXPECT_TRUE(blocked);
    Wait(1s);
    EXPECT_FALSE(host);
    EXPECT_FALSE(blocked);
    // Closing also pops the page, which could close it a second time; it must be removed just
    // once.
    EXPECT_THAT(trail, ElementsAre("popup removed"));
    EXPECT_THAT(Panel(), ElementsAre("UITopBar"));
    EXPECT_THAT(Stack(), ElementsAre(kHomePage));
}

TEST_F(PageManagerTest, APopupAskedForWhileTheLastIsClosingOpensAnew) {
    // The delays spread the new request over the closing animation, from the same frame onwards.
    // The reopened popup must be back at full scale and stand on the stack once.
    for (const int framesLater : {0, 1, 5, 15, 16}) {
        SCOPED_TRACE(framesLater);
        Open(kPopup, "old");
        View(kPopup)->Close(true, PopupType::None);
        Tick(framesLater);
        Open(kPopup, "new");
        ASSERT_TRUE(ui.IsShowView(kPopup));
        EXPECT_EQ(View(kPopup)->GetNode().scale, Vec2(1, 1));
        EXPECT_THAT(Stack(), ElementsAre(kHomePage, kPopup));
        EXPECT_FALSE(blocked);
    }
}

TEST_F(PageManagerTest, DestroyedPagesOnTheStackArePassedOver) {
    Open(kPlayGamePage);
    Open(kPopup);
    View(kPopup)->Close(false, PopupType::None);
    Wait(1s);
    EXPECT_THAT(Stack(), ElementsAre(kHomePage, kPlayGamePage));
    // Closing a popup does not show the page beneath it again, so its count stays at 1.
    EXPECT_EQ(View(kPlayGamePage)->shown, 1);

    Open(kPopup);
    // This closes the popup without popping it, so the shop is pushed above a destroyed page,
    // which the next pop has to skip.
    ui.CloseView(kPopup);
    Open(kShopPage);
    ui.PopView();
    Wait(1s);
    EXPECT_THAT(Stack(), ElementsAre(kHomePage, kPlayGamePage));
    EXPECT_THAT(Sole(), ElementsAre("UIPlayGamePage"));
}

TEST_F(PageManagerTest, APageThatCannotBeMadeIsForgottenAndUnblocksInput) {
    UIData& shop = *ui.uiController.GetUIData(kShopPage);
    const std::string className = shop.ClassName;
    // The first fault takes the page's file away. The second puts it back but names a class that
    // is not registered, so the page fails one step later.
    const std::vector<std::function<void()>> faults{
        [&] { files.Remove("ui/UIShopPage.yaml"); },
        [&] {
            files.Put("ui/UIShopPage.yaml", "Image: {}");
            shop.ClassName = "Kestrune.NoSuchPage";
        },
    };
    for (const auto& makeFault : faults) {
        makeFault();
        Open(kShopPage);
        EXPECT_EQ(log.TakeErrors().size(), 1U);
        EXPECT_FALSE(blocked);
    }
    // The record belongs to the manager, so the name must be restored before the shop can open
    // again.
    shop.ClassName = className;
    Open(kShopPage);
    EXPECT_THAT(Stack(), ElementsAre(kHomePage, kShopPage));
    EXPECT_EQ(View(kShopPage)->shown, 1);

    Open(11);
    log.ExpectError("Error None ID = 11");
}

TEST_F(PageManagerTest, AScenePageSweepsEveryLayerButTheToasts) {
    ui.ShowViewAsync(kWorldTipsPage);
    ui.ShowView(kLoadingPage);
    Wait(1s);
    // Turning the cheat page into a scene page makes showing it close the others at once, without
    // a tick; only the tips page is spared.
    ui.uiController.GetUIData(kCheatPage)->LayerType = LayerType::Scene;
    ui.PreloadView(kCheatPage, {&owner, Note("preloaded")});
    ui.ShowView(kCheatPage);
    EXPECT_THAT(trail, ElementsAre("preloaded"));
    for (const int id : {kTopBar, kHomePage, kLoadingPage}) EXPECT_FALSE(ui.IsShowView(id)) << id;
    for (const int id : {kWorldTipsPage, kCheatPage}) EXPECT_TRUE(ui.IsShowView(id)) << id;
}

TEST_F(PageManagerTest, AnyFlurryOfRequestsEndsUnblockedWithOnePageInPlace) {
    // The fixed seed repeats the same requests in every run, so a flurry number in a failure can
    // be reproduced.
    Random random(7);
    const std::vector pages{kHomePage, kLevelPage, kPopup, kShopPage, kPlayGamePage, kLevelSelectPage};
    for (int flurry = 0; flurry < 300; ++flurry) {
        for (int request = 0; request < 6; ++request) {
            // The upper bound is exclusive: 0 to 5 for the six pages. Of the eight values below,
            // three fall to the default, which makes pushes the most frequent request.
            const int id = pages.at(static_cast<std::size_t>(random.Range(0, 6)));
            switch (random.Range(0, 8)) {
                case 0: ui.PopView(); break;
                case 1: ui.CloseView(id, true); break;
                case 2: ui.CloseView(id, false); break;
                case 3: ui.DestroyView(id); break;
                case 4: ui.ShowViewAsync(id, {}, static_cast<PopupType>(random.Range(0, 7))); break;
                default: ui.PushView(id, request);
            }
            // The product ranges from 0 to 14 ticks and is often 0, so requests meet in the same
            // frame as well as in the middle of slides.
            Tick(random.Range(0, 3) * random.Range(0, 8));
        }
        Wait(1s);
        ASSERT_FALSE(blocked) << "flurry " << flurry;
        ASSERT_LE(Sole().size(), 1U) << "flurry " << flurry;
        for (const int id : pages) {
            // Which pages remain depends on the flurry, but one that shows must be in its layer,
            // at the origin and at full scale, with no trace of a slide or popup animation cut
            // short.
            if (!ui.IsShowView(id)) continue;
            ASSERT_TRUE(ui.uiLayer.Holds(*View(id))) << "flurry " << flurry;
            ASSERT_EQ(PositionOf(id), Vec2()) << "flurry " << flurry;
            ASSERT_EQ(View(id)->GetNode().scale, Vec2(1, 1)) << "flurry " << flurry;
        }
    }
}

}  // namespace
}  // namespace Kestrune
