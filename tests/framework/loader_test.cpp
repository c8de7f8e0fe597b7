/*
 * Follows assets and scenes from a request to its callback. Ask queues a text asset and adds its
 * content and a label to the trail on delivery, so the trail shows who was served and in what
 * order. A load needs a tick, whereas a cached asset is delivered within the call. Each delivery
 * adds one to the key's count, and Release takes one off.
 */
#include "framework/core/adr_res_manager.h"
#include "framework_test.h"

namespace Kestrune {
namespace {

using AdrRes::AdrResManager;

struct LoaderTest : FrameworkTest {
    LoaderTest() {
        files.Put("a.txt", "A");
        files.Put("b.txt", "B");
    }

    void Ask(std::string_view key, std::string label, Callback<> onFailed = {}) {
        AdrResManager::LoadAssetAsync<TextAsset>(
            key, &owner,
            [this, label = std::move(label)](const Handle<TextAsset>& asset) {
                trail.push_back(asset->text + label);
            },
            std::move(onFailed));
    }
};

TEST_F(LoaderTest, KeysLoadInTurnAndOneLoadServesEveryRequest) {
    Ask("a", "1");
    Ask("b", "2");
    Ask("a", "3");
    EXPECT_THAT(trail, IsEmpty());
    Tick();
    // The third request joins the load of its key and so overtakes the second.
    EXPECT_THAT(trail, ElementsAre("A1", "A3", "B2"));
}

TEST_F(LoaderTest, AnAssetIsCachedUntilItsLastRelease) {
    Ask("a", "1");
    Tick();
    Ask("a", "2");
    EXPECT_THAT(TakeTrail(), ElementsAre("A1", "A2"));
    AdrResManager::Release("a");
    EXPECT_EQ(AdrResManager::ResCount("a"), 1);
    AdrResManager::Release("a");
    // One release too many must not push the count below zero, or the next request would leave it
    // at 0 and not 1.
    AdrResManager::Release("a");

    Ask("a", "3");
    EXPECT_THAT(trail, IsEmpty());
    Tick();
    EXPECT_THAT(trail, ElementsAre("A3"));
    EXPECT_EQ(AdrResManager::ResCount("a"), 1);
}

TEST_F(LoaderTest, ACallbackThatFailsReleasesOrHasNoOwnerHoldsNothingUp) {
    // The owner is a temporary that dies at the end of this statement, before the load completes,
    // so the callback is dropped and holds no count.
    AdrResManager::LoadAssetAsync<TextAsset>("a", std::make_unique<Object>().get(), Note("dead"));
    AdrResManager::LoadAssetAsync<TextAsset>("a", &owner, [] {
        AdrResManager::Release("a");
        throw Error("broken");
    });
    Ask("a", "1");
    Ask("b", "2");
    log.ExpectError("broken");
    Tick(2);
    EXPECT_THAT(trail, ElementsAre("A1", "B2"));
    // The throwing callback gave its own count back first; the one left belongs to the plain
    // request.
    EXPECT_EQ(AdrResManager::ResCount("a"), 1);
}

TEST_F(LoaderTest, AFailureEndsTheRequestsThatHearOfItAndTheOthersWaitOn) {
    Ask("c", "1");
    Ask("c", "2", {&owner, Note("failed")});
    Ask("b", "3");
    Tick(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Can't find c ResObj,Please check the address"));
    EXPECT_THAT(TakeTrail(), ElementsAre("failed", "B3"));

    files.Put("c.txt", "C");
    // The first request had no failure callback and is still waiting, so this load serves both and
    // the count is 2.
    Ask("c", "4");
    Tick();
    EXPECT_THAT(trail, ElementsAre("C1", "C4"));
    EXPECT_EQ(AdrResManager::ResCount("c"), 2);
}

TEST_F(LoaderTest, ASceneIsReportedOnceItIsBuilt) {
    EXPECT_EQ(AdrResManager::LoadAsyncScene("Nowhere", {&owner, Note("never")})->status,
              AdrRes::SceneLoad::Status::Failed);
    // An unknown scene fails within the call, and its callback is not run.
    log.ExpectError("Can't Load Scene,Please check key Nowhere ");

    GetRuntime().DefineScene("Cellar", Note("built"));
    AdrResManager::LoadAsyncScene("Cellar", {&owner, Note("loaded")});
    Tick(3);
    EXPECT_THAT(trail, ElementsAre("built", "loaded"));
}

}  // namespace
}  // namespace Kestrune
