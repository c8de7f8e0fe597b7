/*
 * Drives the resource manager through loads, frame ticks and unloads, and checks what each
 * callback receives. Callbacks append to vectors or to the trail, so a test queues its loads,
 * supplies files or HTTP replies, ticks, and then compares. The integer given to a load is the id
 * that a later unload releases. An entry's reference count decides whether it is still cached.
 */
#include "framework/core/res_manager.h"

#include "engine/platform/pictures.h"
#include "framework/framework_test.h"
#include "support/temporary_folder.h"

namespace Kestrune {
namespace {

// The picture has to pass through a real file because SavePng writes to a path. Its bytes are read
// back while the local folder still exists, and each pixel takes four bytes of 255.
std::string Png(int width, int height) {
    const Testing::TemporaryFolder folder;
    const std::string path = folder.Path() + "/picture.png";
    SavePng({width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 255)},
            path);
    return SystemDisk().Read(path);
}

struct ResCache : FrameworkTest {
    ResManager& manager = ResManager::instance();

    template <class T>
    Callback<T> Into(std::vector<T>& answers) {
        // The callback keeps a reference to the vector, so the vector must outlive any load that
        // is still waiting.
        return {&owner, [&answers](const T& content) { answers.push_back(content); }};
    }
    int References(const std::string& path) {
        // Zero can mean no entry or an entry without references, so the test of the last unload
        // asks GetCache for null itself.
        const ResData* cached = manager.GetCache(path);
        return cached != nullptr ? cached->RefCount : 0;
    }
};

TEST_F(ResCache, OverlappingLoadsShareOneEntryThatTheLastOwnerEnds) {
    files.Put("lamp.yaml", "{size: [3, 4]}");
    std::vector<Ref<Node>> lamps;
    // Both loads are made before the tick, so the first answer already counts two references.
    manager.Load<Ref<Node>>("lamp", 1, {&owner, [&] { trail.push_back(std::to_string(References("lamp"))); }},
                            ResType::Template);
    manager.Load("lamp", 2, Into(lamps), ResType::Template);
    Tick();
    EXPECT_THAT(trail, ElementsAre("2"));
    // No tick follows, because an entry that is already cached answers within the call.
    manager.Load("lamp", 2, Into(lamps), ResType::Template);
    ASSERT_EQ(lamps.size(), 2);
    EXPECT_NE(lamps[0], lamps[1]);
    EXPECT_EQ(lamps[1]->Size(), (Vec2{3, 4}));

    // An id that never loaded takes nothing away, and the unloads of 2 leave only the reference of
    // 1.
    manager.UnLoad(99);
    manager.UnLoad(2);
    manager.UnLoad(2);
    EXPECT_EQ(References("lamp"), 1);
    manager.UnLoad(1);
    EXPECT_EQ(manager.GetCache("lamp"), nullptr);
}

TEST_F(ResCache, CutsSpritesFromAnAtlasAndAnswersWhatIsMissingWithNothing) {
    files.Put("keys.sheet.json",
              R"({"size": [9, 9], "pictures": {"brass": {"file": "b.png", "rect": [0, 0, 5, 6]}}})");
    std::vector<Handle<Sprite>> sprites;
    std::vector<Ref<Node>> nodes;
    manager.Load("keys", "brass", 1, Into(sprites), ResType::Sprite);
    manager.Load("keys", "iron", 1, Into(sprites), ResType::Sprite);
    manager.Load("nowhere", 1, Into(sprites), ResType::Sprite);
    // A missing template still answers, with an empty reference, so the caller is not left
    // waiting.
    manager.Load("nothing", 1, Into(nodes), ResType::Template);
    Tick();
    ASSERT_THAT(sprites, ElementsAre(testing::NotNull(), nullptr, nullptr));
    EXPECT_EQ(sprites[0]->size, (Vec2{5, 6}));
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_FALSE(nodes[0]);
}

TEST_F(ResCache, DownloadsOnceForAllAndFreesThePictureWithItsLastReference) {
    const std::string url = "https://host/face.png";
    std::vector<Handle<Sprite>> sprites;
    std::vector<Handle<Texture>> textures;
    manager.Load(url, 1, Into(sprites), ResType::Sprite);
    manager.Load(url, 1, Into(textures), ResType::Texture);
    // Both loads share one download, and the three requests are its tries: an empty response, a
    // body that is no picture, then a good one.
    http.Reply({});
    http.ReplyOk("no picture");
    http.ReplyOk(Png(3, 2));
    Tick(4);
    ASSERT_EQ(http.requests.size(), 3);
    EXPECT_EQ(http.requests[0].maxBodyBytes, ResManager::kMaxDownloadBytes);
    ASSERT_EQ(sprites.size(), 1);
    EXPECT_EQ(sprites[0]->size, (Vec2{3, 2}));
    ASSERT_THAT(textures, ElementsAre(sprites[0]->texture));

    // The weak pointer does not keep the texture alive, so after the clears only the cache can be
    // holding it.
    const std::weak_ptr texture = textures[0];
    sprites.clear();
    textures.clear();
    EXPECT_FALSE(texture.expired());
    manager.UnLoad(1);
    EXPECT_TRUE(texture.expired());
}

TEST_F(ResCache, GivesUpOnAHugePictureAndNeverFetchesAnotherScheme) {
    std::vector<Handle<Sprite>> sprites;
    // The accepted scheme appears only after the '#', so a search anywhere in the URL would
    // wrongly let this one through.
    manager.Load("file:///etc/hosts#http://", 1, Into(sprites), ResType::Sprite);
    EXPECT_THAT(http.requests, IsEmpty());

    // The callback is never called after the third failure, and the logged URL ends before the
    // query, which keeps the token out of the log.
    manager.Load("http://host/wide.png?token=secret", 1, Into(sprites), ResType::Sprite);
    for (int i = 0; i < 3; ++i) http.ReplyOk(Png(ResManager::kMaxPictureSide + 1, 1));
    Tick(5);
    EXPECT_EQ(http.requests.size(), 3);
    EXPECT_THAT(sprites, IsEmpty());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Load Remot Resource Error URL =file:///etc/hosts",
                                              "Load Remot Resource Error URL =http://host/wide.png"));

    // A failure is not remembered: the same URL is fetched again, and one good reply is enough.
    manager.Load("http://host/wide.png?token=secret", 1, Into(sprites), ResType::Sprite);
    http.ReplyOk(Png(1, 1));
    Tick();
    EXPECT_EQ(sprites.size(), 1);
}

}  // namespace
}  // namespace Kestrune
