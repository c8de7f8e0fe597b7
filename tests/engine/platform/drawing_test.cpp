#include <gmock/gmock.h>
#include <libdeflate.h>
// clang-format off
#include <cstdio>  // Before jpeglib.h, which uses it.
// clang-format on
#include <jpeglib.h>
#include <png.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "engine/platform/band_pool.h"
#include "engine/platform/disk.h"
#include "engine/platform/font_files.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/offscreen_display.h"
#include "engine/platform/pictures.h"
#include "support/captured_log.h"
#include "support/fakes.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

const Pixels kRedOverBlue{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};

std::string PngOf(const Pixels& pixels) {
    const Testing::TemporaryFolder folder;
    SavePng(pixels, folder.Path() + "/a.png");
    return SystemDisk().Read(folder.Path() + "/a.png");
}

/// Every row filtered with the one filter, or with any that suits it best.
std::string PngFilteredWith(const Pixels& pixels, int filter) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, std::size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    png_write_info(png, info);
    for (int row = 0; row < pixels.height; ++row)
        png_write_row(png, pixels.rgba.data() + std::size_t{4} * pixels.width * row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

Batch Quad(const Rect& rect, Color color, std::shared_ptr<const Texture> texture = nullptr) {
    Batch batch{std::move(texture)};
    batch.AddQuad(rect, color);
    return batch;
}

auto IsAbout(int red, int green, int blue) {
    const auto near = [](int value) {
        return testing::AllOf(testing::Ge(value - 8), testing::Le(value + 8));
    };
    return testing::ElementsAre(near(red), near(green), near(blue));
}

/// Flat, and large enough that the display's budget holds only one.
Pixels Square(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    Pixels square{64, 64};
    for (int i = 0; i < 64 * 64; ++i) square.rgba.insert(square.rgba.end(), {red, green, blue, 255});
    return square;
}

/// Counts the reads of each file, and can hold reads back until they are let through, or fail to read a file
/// as a disk does. Read from several threads.
class CountedFiles final : public AssetFiles {
public:
    Testing::LayeredAssets files;

    bool Exists(std::string_view path) const override { return files.Exists(path); }
    std::optional<std::string> Read(std::string_view path) const override {
        std::unique_lock lock(guard_);
        ++reads_[std::string(path)];
        order_.emplace_back(path);
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_.contains(path); });
        if (unreadable_.contains(path))
            throw std::system_error(EIO, std::generic_category(), std::string(path));
        lock.unlock();
        return files.Read(path);
    }
    std::optional<Seconds> SoundLength(std::string_view path) const override {
        return files.SoundLength(path);
    }
    std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide) const override {
        return files.DecodePicture(bytes, maxSide);
    }

    /// Every file read, in the order the reads began.
    std::vector<std::string> Order() const {
        const std::scoped_lock lock(guard_);
        return order_;
    }
    int Reads(const std::string& path) const {
        const std::scoped_lock lock(guard_);
        return reads_[path];
    }
    /// Once `path` has been read `count` times, or begun to be.
    void WaitForReads(const std::string& path, int count) const {
        std::unique_lock lock(guard_);
        changed_.wait(lock, [&] { return reads_[path] >= count; });
    }
    /// It is there, but its reads fail.
    void MakeUnreadable(std::string path) {
        const std::scoped_lock lock(guard_);
        unreadable_.insert(std::move(path));
    }
    void Hold(std::string path) {
        const std::scoped_lock lock(guard_);
        held_.insert(std::move(path));
    }
    /// Once the held file has been asked for.
    void LetThrough(const std::string& path) {
        WaitForReads(path, 1);
        LetThroughNow(path);
    }
    void LetThroughNow(const std::string& path) {
        const std::scoped_lock lock(guard_);
        held_.erase(path);
        changed_.notify_all();
    }

private:
    mutable std::mutex guard_;
    mutable std::condition_variable changed_;
    mutable std::map<std::string, int> reads_;
    mutable std::vector<std::string> order_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> unreadable_;
};

struct Drawing : testing::Test {
    Testing::CapturedLog log;
    CountedFiles counted;
    Testing::LayeredAssets& files = counted.files;
    /// Holds one square, which is also within what may be asked for ahead.
    OffscreenDisplay display{counted, 4 * 64 * 64 * 4 / 3 + 4};

    /// Draws frames until what was asked for ahead has come in or been dropped, each once the decoders can
    /// go no further without it: so each frame takes in the same pictures, whenever the threads run.
    static void Settle(OffscreenDisplay& on) {
        for (int frame = 0; frame < 100 && on.IsPreparing(); ++frame) {
            on.WaitUntilDecodersAreStill();
            on.Capture({}, 8, 8);
        }
        EXPECT_FALSE(on.IsPreparing());
    }
    void SettlePreparations() { Settle(display); }

    /// In a capture a tenth the size of the screen.
    std::vector<int> ColourAt(const DrawList& list, Vec2 point) { return ColourAt(display, list, point); }
    static std::vector<int> ColourAt(OffscreenDisplay& on, const DrawList& list, Vec2 point) {
        const Pixels pixels = on.Capture(list, 192, 108);
        const auto at = pixels.rgba.begin() + 4 * (static_cast<std::ptrdiff_t>(54 - point.y / 10) * 192 +
                                                   static_cast<int>(96 + point.x / 10));
        return {at, at + 3};
    }
};

TEST_F(Drawing, BlendsClampsAndClipsWithYUp) {
    DrawList list{Quad(kScreenRect, {3, -1, 0, 1}), Quad(kScreenRect, {0, 0, 1, 0.5F}),
                  Quad(kScreenRect, kWhite)};
    list[1].clip = {{100, 100}, {500, 300}};
    list[2].clip = {{50, 50}, {50, 50}};
    EXPECT_THAT(ColourAt(list, {200, 200}), IsAbout(127, 0, 128));
    EXPECT_THAT(ColourAt(list, {200, -200}), IsAbout(255, 0, 0));
    EXPECT_THAT(ColourAt(list, {600, 200}), IsAbout(255, 0, 0));
}

TEST_F(Drawing, ShowsAPictureUprightAndFollowsChangedPixels) {
    files.Put("a.png", PngOf(kRedOverBlue));
    const DrawList picture{Quad(kScreenRect, kWhite, std::make_shared<Texture>("a.png"))};
    EXPECT_THAT(ColourAt(picture, {0, 500}), IsAbout(255, 0, 0));
    EXPECT_THAT(ColourAt(picture, {0, -500}), IsAbout(0, 0, 255));

    const auto texture = std::make_shared<Texture>("", kRedOverBlue);
    const DrawList changing{Quad(kScreenRect, kWhite, texture)};
    EXPECT_THAT(ColourAt(changing, {0, 500}), IsAbout(255, 0, 0));
    texture->pixels = {1, 1, {0, 255, 0, 255}};
    ++texture->revision;
    EXPECT_THAT(ColourAt(changing, {0, 500}), IsAbout(0, 255, 0));
}

// A picture that is not there, or cannot be read, is drawn around: the rest of its frame, and of the
// pictures that come with it, is drawn in every frame.
TEST_F(Drawing, ReportsAPictureMissingOrUnreadableOnceAndDrawsTheRest) {
    files.Put("beside.png", PngOf(Square(0, 0, 255)));
    files.Put("unreadable.png", PngOf(Square(255, 0, 0)));
    counted.MakeUnreadable("unreadable.png");
    const Rect left{kScreenRect.min, {0, kScreenRect.max.y}};
    for (const std::string file : {"no.png", "unreadable.png"}) {
        OffscreenDisplay fresh{counted};
        const auto beside = std::make_shared<Texture>("beside.png");
        const auto bad = std::make_shared<Texture>(file);
        // Asked for ahead, then drawn in each frame.
        fresh.Capture({}, 8, 8);
        fresh.Prepare({beside, bad});
        for (int frame = 0; frame < 3; ++frame) {
            const DrawList list{Quad(kScreenRect, {0, 1, 0, 1}), Quad(left, kWhite, beside),
                                Quad(kScreenRect, kWhite, bad)};
            const Pixels pixels = fresh.Capture(list, 2, 1);
            EXPECT_THAT(std::vector<int>(pixels.rgba.begin(), pixels.rgba.begin() + 3), IsAbout(0, 0, 255))
                << file;
            EXPECT_THAT(std::vector<int>(pixels.rgba.begin() + 4, pixels.rgba.begin() + 7),
                        IsAbout(0, 255, 0))
                << file;
        }
        Settle(fresh);
    }
    EXPECT_THAT(log.TakeErrors(),
                testing::ElementsAre(
                    "The picture no.png is missing",
                    "The picture unreadable.png cannot be read: unreadable.png: Input/output error"));
}

TEST_F(Drawing, KeepsAPictureByFileAndLetsGoOfOldOnesOverItsBudget) {
    files.Put("red.png", PngOf(Square(255, 0, 0)));
    files.Put("blue.png", PngOf(Square(0, 0, 255)));
    const Rect left{kScreenRect.min, {0, kScreenRect.max.y}};
    const Rect right{{0, kScreenRect.min.y}, kScreenRect.max};
    const auto both = [&] {
        return DrawList{Quad(left, kWhite, std::make_shared<Texture>("red.png")),
                        Quad(kScreenRect, kWhite, std::make_shared<Texture>("no.png")),
                        Quad(right, kWhite, std::make_shared<Texture>("blue.png"))};
    };

    // Over the budget, but all of them are in the frame; and each texture of a file draws the same upload.
    EXPECT_THAT(ColourAt(both(), {-500, 0}), IsAbout(255, 0, 0));
    EXPECT_THAT(ColourAt(both(), {500, 0}), IsAbout(0, 0, 255));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("The picture no.png is missing"));
    EXPECT_EQ(counted.Reads("red.png"), 1);
    EXPECT_EQ(counted.Reads("blue.png"), 1);
    EXPECT_EQ(counted.Reads("no.png"), 1);

    const auto blue = std::make_shared<Texture>("blue.png");
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, blue)}, {}), IsAbout(0, 0, 255));
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, std::make_shared<Texture>("red.png"))}, {}),
                IsAbout(255, 0, 0));
    EXPECT_EQ(counted.Reads("red.png"), 2);
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, blue)}, {}), IsAbout(0, 0, 255));
    EXPECT_EQ(counted.Reads("blue.png"), 2);
}

TEST_F(Drawing, MakesRoomBeforeItUploadsWhatComesInBetweenFrames) {
    files.Put("red.png", PngOf(Square(255, 0, 0)));
    files.Put("blue.png", PngOf(Square(0, 0, 255)));
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, std::make_shared<Texture>("red.png"))}, {}),
                IsAbout(255, 0, 0));
    const std::size_t square = display.UploadedBytes();
    // Red is no longer drawn, but still within the budget.
    display.Capture({}, 8, 8);
    ASSERT_EQ(display.UploadedBytes(), square);

    const auto blue = std::make_shared<Texture>("blue.png");
    display.Prepare({blue});
    for (int tries = 0; tries < 100 && display.IsPreparing(); ++tries) {
        display.WaitUntilDecodersAreStill();
        // Takes in what has been decoded, without drawing a frame.
        display.Prepare({});
        EXPECT_EQ(display.UploadedBytes(), square);
    }
    EXPECT_FALSE(display.IsPreparing());
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, blue)}, {}), IsAbout(0, 0, 255));
    EXPECT_EQ(counted.Reads("blue.png"), 1);
}

TEST_F(Drawing, FillsTheTextureOfALargerPictureLetGoOfAsIfItWereItsOwn) {
    const auto flat = [](int width, int height, std::array<std::uint8_t, 4> colour) {
        Pixels pixels{width, height};
        for (int i = 0; i < width * height; ++i)
            pixels.rgba.insert(pixels.rgba.end(), colour.begin(), colour.end());
        return pixels;
    };
    // Blue, with a red last column and a green last row.
    Pixels smaller = flat(1050, 1000, {0, 0, 255, 255});
    for (int row = 0; row < 1000; ++row)
        std::ranges::copy(std::array{255, 0, 0}, smaller.rgba.begin() + 4 * (row * 1050 + 1049));
    for (int column = 0; column < 1050; ++column)
        std::ranges::copy(std::array{0, 255, 0}, smaller.rgba.begin() + 4 * (999 * 1050 + column));
    files.Put("larger.png", PngOf(flat(1100, 1010, {255, 255, 255, 255})));
    files.Put("smaller.png", PngOf(smaller));
    // Holds one of them.
    OffscreenDisplay large{counted, std::size_t{4} * 1100 * 1010 + 1000};
    large.Capture({Quad(kScreenRect, kWhite, std::make_shared<Texture>("larger.png"))}, 8, 8);

    const auto texture = std::make_shared<Texture>("smaller.png");
    const auto capture = [&](const Rect& uv) {
        Batch batch{texture};
        batch.AddQuad(kScreenRect, kWhite, uv);
        return large.Capture({batch}, 64, 36);
    };
    const auto colourAt = [](const Pixels& pixels, int x, int y) {
        const auto at = pixels.rgba.begin() + 4 * (y * pixels.width + x);
        return std::vector<int>(at, at + 3);
    };
    // Drawn whole, it is blue up to its edges, though the texture is the larger picture's.
    const Pixels whole = capture({{0, 0}, {1, 1}});
    EXPECT_EQ(large.UploadedBytes(), std::size_t{4} * 1100 * 1010);
    EXPECT_THAT(colourAt(whole, 63, 10), IsAbout(0, 0, 255));
    EXPECT_THAT(colourAt(whole, 10, 35), IsAbout(0, 0, 255));
    // Its last column and row blend with nothing beyond them.
    EXPECT_THAT(colourAt(capture({{1048.0F / 1050, 0}, {1, 0.5F}}), 63, 10), IsAbout(255, 0, 0));
    EXPECT_THAT(colourAt(capture({{0, 998.0F / 1000}, {0.5F, 1}}), 10, 35), IsAbout(0, 255, 0));
}

TEST_F(Drawing, NeitherDrawsNorDecodesWhatAnOpaqueCoverOfTheScreenHides) {
    Pixels seeThrough = Square(0, 255, 0);
    seeThrough.rgba[3] = 254;
    files.Put("opaque.png", PngOf(Square(0, 255, 0)));
    files.Put("see_through.png", PngOf(seeThrough));
    const std::string jpeg = "levels/shared/interface/dark.jpg";
    const Rect mostOfIt{kScreenRect.min + Vec2{1, 0}, kScreenRect.max};
    struct Case {
        Batch cover;
        bool hides;
    };
    const std::vector<Case> cases{
        {Quad(kScreenRect, {0, 1, 0, 1}), true},
        {Quad(kScreenRect.Union({{-2000, -2000}, {2000, 2000}}), kWhite, std::make_shared<Texture>(jpeg)),
         true},
        {Quad(kScreenRect, kWhite, std::make_shared<Texture>("opaque.png")), true},
        {Quad(kScreenRect, {0, 1, 0, 0.99F}), false},
        {Quad(kScreenRect, kWhite, std::make_shared<Texture>("see_through.png")), false},
        {Quad(mostOfIt, {0, 1, 0, 1}), false},
    };
    for (const Case& each : cases) {
        const std::string under = fmt::format("under{}.png", &each - cases.data());
        files.Put(under, PngOf(Square(255, 0, 0)));
        const std::vector<int> seen =
            ColourAt({Quad(kScreenRect, kWhite, std::make_shared<Texture>(under)), each.cover}, {});
        EXPECT_EQ(counted.Reads(under), each.hides ? 0 : 1) << under;
        if (each.hides) {
            EXPECT_EQ(seen, ColourAt({each.cover}, {})) << under;
        }
    }

    // What lies above a cover is drawn over it.
    EXPECT_THAT(ColourAt({Quad(kScreenRect, {1, 0, 0, 1}), Quad(kScreenRect, {0, 1, 0, 1}),
                          Quad(kScreenRect, {0, 0, 1, 0.5F})},
                         {}),
                IsAbout(0, 127, 128));
}

TEST_F(Drawing, DecodesWhatLiesUnderAPictureSeenNotToCoverTheScreenWithoutWaitingForIt) {
    Pixels seeThrough = Square(0, 255, 0);
    seeThrough.rgba[3] = 254;
    files.Put("see_through.png", PngOf(seeThrough));
    files.Put("under.png", PngOf(Square(255, 0, 0)));
    files.Put("elsewhere.png", PngOf(Square(0, 0, 255)));
    const DrawList list{Quad(kScreenRect, kWhite, std::make_shared<Texture>("under.png")),
                        Quad(kScreenRect, kWhite, std::make_shared<Texture>("see_through.png"))};
    display.Capture(list, 8, 8);
    // The budget holds one square: both are let go of.
    display.Capture({Quad(kScreenRect, kWhite, std::make_shared<Texture>("elsewhere.png"))}, 8, 8);

    counted.Hold("see_through.png");
    bool wasUnderAskedFor = false;
    std::jthread release([&](const std::stop_token& stop) {
        // Once the frame can go no further without the picture over it, what lies below has been read.
        if (display.WaitUntilACaptureWaitsOnlyFor("see_through.png", stop))
            wasUnderAskedFor = counted.Reads("under.png") == 2;
        counted.LetThrough("see_through.png");
    });
    EXPECT_THAT(ColourAt(list, {}), IsAbout(0, 255, 0));
    release.request_stop();
    release.join();
    EXPECT_TRUE(wasUnderAskedFor);
}

// The parts of a page, say, while a scene of large pictures comes and goes.
TEST_F(Drawing, LetsGoOfTheLastSmallPicturesOnlyAfterLargeOnes) {
    Pixels large{512, 512, std::vector<std::uint8_t>(std::size_t{512} * 512 * 4, 255)};
    const std::size_t largeBytes = large.rgba.size();
    OffscreenDisplay roomForTwoLarge{counted, 2 * largeBytes};
    files.Put("small.png", PngOf(Square(255, 0, 0)));
    files.Put("first.png", PngOf(large));
    files.Put("second.png", PngOf(large));
    const auto draw = [&](const char* file) {
        roomForTwoLarge.Capture({Quad(kScreenRect, kWhite, std::make_shared<Texture>(file))}, 8, 8);
    };
    draw("small.png");
    draw("first.png");
    draw("second.png");
    draw("small.png");
    EXPECT_EQ(counted.Reads("small.png"), 1);
    draw("first.png");
    EXPECT_EQ(counted.Reads("first.png"), 2);
}

// A popup over a scene: the scene shows again when it goes.
TEST_F(Drawing, LetsGoOfWhatAnOpaqueCoverHidesOnlyAfterAllElse) {
    OffscreenDisplay roomForTwo{counted, 2 * 64 * 64 * 4};
    for (const char* name : {"scene.png", "older.png", "new.png"}) files.Put(name, PngOf(Square(255, 0, 0)));
    const auto draw = [&](std::initializer_list<std::string> shown) {
        DrawList list;
        for (const std::string& file : shown) {
            list.push_back(file == "cover" ? Quad(kScreenRect, {0, 0, 0, 1})
                                           : Quad(kScreenRect, kWhite, std::make_shared<Texture>(file)));
        }
        roomForTwo.Capture(list, 8, 8);
    };
    draw({"scene.png"});
    draw({"older.png"});
    draw({"scene.png", "cover"});
    draw({"new.png"});
    draw({"scene.png"});
    EXPECT_EQ(counted.Reads("scene.png"), 1);
    draw({"older.png"});
    EXPECT_EQ(counted.Reads("older.png"), 2);
}

// Asked for one at a time, each comes before the next is asked for; asked for at once, they are decoded last
// first, and the first comes last to find the room taken.
TEST_F(Drawing, MakesRoomForWhatIsAskedForAheadByLettingGoOfWhatWasAskedForLongestAgo) {
    for (const bool oneAtATime : {true, false}) {
        // Three quarters of it, which is what is asked for ahead may take, hold two.
        OffscreenDisplay roomForTwo{counted, 8 * 64 * 64 * 4 / 3 + 4};
        roomForTwo.Capture({}, 8, 8);
        std::vector<std::shared_ptr<const Texture>> held;
        for (const char* name : {"first", "second", "third"}) {
            const std::string file = fmt::format("{}{}.png", name, oneAtATime);
            files.Put(file, PngOf(Square(255, 0, 0)));
            held.push_back(std::make_shared<Texture>(file));
            if (oneAtATime) {
                roomForTwo.Prepare({held.back()});
                Settle(roomForTwo);
            }
        }
        if (!oneAtATime) {
            roomForTwo.Prepare(held);
            Settle(roomForTwo);
        }
        roomForTwo.Capture({Quad(kScreenRect, kWhite, held[1]), Quad(kScreenRect, {1, 1, 1, 0.5F}, held[2])},
                           8, 8);
        EXPECT_EQ(counted.Reads(held[1]->file), 1) << oneAtATime;
        EXPECT_EQ(counted.Reads(held[2]->file), 1) << oneAtATime;
        roomForTwo.Capture({Quad(kScreenRect, kWhite, held[0])}, 8, 8);
        EXPECT_EQ(counted.Reads(held[0]->file), 2) << oneAtATime;
    }
}

TEST_F(Drawing, AsksAgainForWhatFoundNoRoomOnceThoseAskedForAfterItAreDrawn) {
    // Three quarters of it hold two of those asked for ahead.
    OffscreenDisplay roomForTwo{counted, 8 * 64 * 64 * 4 / 3 + 4};
    roomForTwo.Capture({}, 8, 8);
    std::vector<std::shared_ptr<const Texture>> held;
    for (const char* file : {"later.png", "first.png", "second.png"}) {
        files.Put(file, PngOf(Square(0, 255, 0)));
        held.push_back(std::make_shared<Texture>(file));
    }
    // The last asked for come first, and leave the first asked for no room.
    roomForTwo.Prepare(held);
    Settle(roomForTwo);
    EXPECT_EQ(counted.Reads("later.png"), 1);
    roomForTwo.Capture({Quad(kScreenRect, kWhite, held[1]), Quad(kScreenRect, {1, 1, 1, 0.5F}, held[2])}, 8,
                       8);
    Settle(roomForTwo);
    EXPECT_EQ(counted.Reads("later.png"), 2);
    roomForTwo.Capture({Quad(kScreenRect, kWhite, held[0])}, 8, 8);
    EXPECT_EQ(counted.Reads("later.png"), 2);

    // Nor is one asked for again once its textures have gone.
    OffscreenDisplay another{counted, 8 * 64 * 64 * 4 / 3 + 4};
    another.Capture({}, 8, 8);
    held.clear();
    for (const char* file : {"gone.png", "third.png", "fourth.png"}) {
        files.Put(file, PngOf(Square(0, 0, 255)));
        held.push_back(std::make_shared<Texture>(file));
    }
    another.Prepare(held);
    Settle(another);
    held[0].reset();
    another.Capture({Quad(kScreenRect, kWhite, held[1]), Quad(kScreenRect, {1, 1, 1, 0.5F}, held[2])}, 8, 8);
    EXPECT_FALSE(another.IsPreparing());
    EXPECT_EQ(counted.Reads("gone.png"), 1);
}

TEST_F(Drawing, DecodesAheadWhatIsPreparedAndDropsWhatHasGoneMeanwhile) {
    files.Put("ahead.png", PngOf(Square(0, 0, 255)));
    files.Put("late.png", PngOf(Square(255, 0, 0)));
    display.Capture({}, 8, 8);

    const auto ahead = std::make_shared<Texture>("ahead.png");
    display.Prepare({ahead, std::make_shared<Texture>("")});
    SettlePreparations();
    EXPECT_EQ(counted.Reads("ahead.png"), 1);
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, ahead)}, {}), IsAbout(0, 0, 255));
    EXPECT_EQ(counted.Reads("ahead.png"), 1);

    // Its level goes while it is being decoded.
    counted.Hold("late.png");
    auto late = std::make_shared<Texture>("late.png");
    display.Prepare({late});
    EXPECT_TRUE(display.IsPreparing());
    late.reset();
    counted.LetThrough("late.png");
    // Taken in before any frame forgets what was asked for by textures that have gone.
    display.WaitUntilDecodersAreStill();
    display.Prepare({});
    SettlePreparations();
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, std::make_shared<Texture>("late.png"))}, {}),
                IsAbout(255, 0, 0));
    EXPECT_EQ(counted.Reads("late.png"), 2);
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST_F(Drawing, WaitsForWhatItDrawsThatIsStillBeingDecodedAhead) {
    files.Put("slow.png", PngOf(Square(0, 0, 255)));
    display.Capture({}, 8, 8);
    counted.Hold("slow.png");
    const auto slow = std::make_shared<Texture>("slow.png");
    display.Prepare({slow});
    counted.WaitForReads("slow.png", 1);
    bool wasWaitedFor = false;
    std::jthread release([&](const std::stop_token& stop) {
        wasWaitedFor = display.WaitUntilACaptureWaitsOnlyFor("slow.png", stop);
        counted.LetThrough("slow.png");
    });
    EXPECT_THAT(ColourAt({Quad(kScreenRect, kWhite, slow)}, {}), IsAbout(0, 0, 255));
    release.request_stop();
    release.join();
    EXPECT_TRUE(wasWaitedFor);
    EXPECT_EQ(counted.Reads("slow.png"), 1);
}

// The one asked for before it no longer holds it back once a frame waits for that one, even a frame that
// waits for it before it takes in anything else, to know whether it covers the screen. A frame takes in
// only what it waits for while it waits, and what has come meanwhile once it is done with waiting.
TEST_F(Drawing, LetsTheNextPictureAskedForAheadGoOnWhileAFrameWaitsForTheOneBeforeIt) {
    const std::size_t square = std::size_t{4} * 64 * 64;
    struct Case {
        Rect drawn;
        std::size_t uploaded;
    };
    const std::vector<Case> cases{{kScreenRect, 2 * square}, {{{-100, -100}, {100, 100}}, square}};
    for (const Case& each : cases) {
        const std::string firstFile = fmt::format("first{}.png", &each - cases.data());
        const std::string nextFile = fmt::format("next{}.png", &each - cases.data());
        files.Put(firstFile, PngOf(Square(0, 0, 255)));
        files.Put(nextFile, PngOf(Square(255, 0, 0)));
        OffscreenDisplay roomy{counted, 8 * square};
        roomy.Capture({}, 8, 8);
        counted.Hold(firstFile);
        counted.Hold(nextFile);
        const auto first = std::make_shared<Texture>(firstFile);
        const auto next = std::make_shared<Texture>(nextFile);
        roomy.Prepare({first});
        counted.WaitForReads(firstFile, 1);
        roomy.Prepare({next});
        EXPECT_THAT(roomy.WaitUntilDecodersAreStill({firstFile}), testing::ElementsAre(firstFile));

        bool isNextDecoded = false;
        std::jthread release([&](const std::stop_token& stop) {
            if (roomy.WaitUntilACaptureWaitsOnlyFor(firstFile, stop)) {
                isNextDecoded =
                    std::ranges::count(roomy.WaitUntilDecodersAreStill({firstFile, nextFile}), nextFile) == 1;
                counted.LetThroughNow(nextFile);
                roomy.WaitUntilDecodersAreStill({firstFile});
            }
            counted.LetThroughNow(nextFile);
            counted.LetThroughNow(firstFile);
        });
        EXPECT_THAT(ColourAt(roomy, {Quad(each.drawn, kWhite, first)}, {}), IsAbout(0, 0, 255)) << firstFile;
        release.request_stop();
        release.join();
        EXPECT_TRUE(isNextDecoded) << firstFile;
        EXPECT_EQ(roomy.UploadedBytes(), each.uploaded) << firstFile;
        Settle(roomy);
        EXPECT_EQ(roomy.UploadedBytes(), 2 * square) << firstFile;
    }
}

// Made in a frame that fills no texture, for the next large picture, if the budget has room for it beside the
// uploads.
TEST_F(Drawing, MakesASpareForTheNextLargePictureInAQuietFrameWithinTheBudget) {
    const Pixels large{1024, 1024, std::vector<std::uint8_t>(std::size_t{4} * 1024 * 1024, 255)};
    const std::size_t bytes = large.rgba.size();
    files.Put("large.png", PngOf(large));
    struct Case {
        std::size_t budget;
        std::size_t kept;
    };
    for (const Case& each : {Case{3 * bytes, 2 * bytes}, Case{bytes + bytes / 2, bytes}}) {
        OffscreenDisplay sized{counted, each.budget};
        sized.Capture({Quad(kScreenRect, kWhite, std::make_shared<Texture>("large.png"))}, 8, 8);
        EXPECT_EQ(sized.UploadedBytes(), bytes) << each.budget;
        sized.Capture({}, 8, 8);
        EXPECT_EQ(sized.UploadedBytes(), each.kept) << each.budget;
    }
}

TEST_F(Drawing, DecodesWhatWasAskedForAheadLastFirst) {
    for (const char* name : {"busy.png", "older.png", "newer.png", "again.png"}) {
        files.Put(name, PngOf(Square(0, 0, 255)));
    }
    const std::vector<std::shared_ptr<const Texture>> held{
        std::make_shared<Texture>("busy.png"), std::make_shared<Texture>("older.png"),
        std::make_shared<Texture>("again.png"), std::make_shared<Texture>("newer.png")};
    OffscreenDisplay roomy{counted, 8 * 64 * 64 * 4};
    roomy.Capture({}, 8, 8);
    counted.Hold("busy.png");
    roomy.Prepare({held[0]});
    // The first is being read before any other is asked for.
    counted.WaitForReads("busy.png", 1);
    roomy.Prepare({held[1], held[2]});
    roomy.Prepare({held[3]});
    // Asked for again, it is as new as the newest.
    roomy.Prepare({held[2]});
    // One at a time: none goes ahead while the first is being decoded.
    roomy.WaitUntilDecodersAreStill({"busy.png"});
    EXPECT_THAT(counted.Order(), testing::ElementsAre("busy.png"));
    counted.LetThrough("busy.png");
    Settle(roomy);
    EXPECT_THAT(counted.Order(), testing::ElementsAre("busy.png", "again.png", "newer.png", "older.png"));
}

TEST(Pictures, RefusesWhatIsDamagedOrTooLarge) {
    const std::string png = PngOf(kRedOverBlue);
    EXPECT_EQ(DecodePicture(png, 2).value().rgba, kRedOverBlue.rgba);
    EXPECT_FALSE(DecodePicture(png, 1));
    EXPECT_FALSE(DecodePicture(png.substr(0, 40), 2));
    EXPECT_FALSE(DecodePicture("<svg width='1' height='1'/>", 2));

    const std::string jpeg = Testing::LayeredAssets().Read("levels/shared/interface/dark.jpg").value();
    const Pixels dark = DecodePicture(jpeg, 4096).value();
    ASSERT_EQ(dark.rgba.size(), std::size_t{4} * dark.width * dark.height);
    EXPECT_EQ(dark.rgba[3], 255);
    EXPECT_FALSE(DecodePicture(jpeg, std::max(dark.width, dark.height) - 1));
    // Its header is whole, but the image data is missing.
    EXPECT_FALSE(DecodePicture(jpeg.substr(0, jpeg.find("\xFF\xDA")), 4096));
}

/// How a banded PNG is made wrong.
struct BandFault {
    std::size_t shiftedStart = 0;
    std::uint32_t claimedRows = 0;
    std::ptrdiff_t flippedByte = -1;
    /// Every band's block marked as the stream's last.
    bool isEachFinal = false;
};

/// A PNG in bands of `rows` rows, as the picture build writes large ones: the first row of each band
/// filtered with `first`, the others with `others`. Each band is one stored block, not compressed, which
/// is all the same to a reader of bands.
std::string BandedPng(const Pixels& pixels, std::uint32_t rows, int first, int others, BandFault fault = {}) {
    const std::size_t stride = std::size_t{4} * pixels.width;
    const auto at = [&](int row, std::size_t byte) -> int {
        return row < 0 || byte >= stride ? 0 : pixels.rgba[row * stride + byte];
    };
    std::string raw;
    for (int row = 0; row < pixels.height; ++row) {
        const int filter = row % rows == 0 ? first : others;
        raw.push_back(static_cast<char>(filter));
        for (std::size_t byte = 0; byte < stride; ++byte) {
            const int left = byte < 4 ? 0 : at(row, byte - 4);
            const int up = at(row - 1, byte);
            const int corner = byte < 4 ? 0 : at(row - 1, byte - 4);
            const int p = left + up - corner;
            const int paeth =
                std::abs(p - left) <= std::abs(p - up) && std::abs(p - left) <= std::abs(p - corner) ? left
                : std::abs(p - up) <= std::abs(p - corner)                                           ? up
                                                                                                     : corner;
            const std::array<int, 5> guesses{0, left, up, (left + up) / 2, paeth};
            raw.push_back(static_cast<char>(at(row, byte) - guesses.at(filter)));
        }
    }
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    std::string stream = "\x78\x01";
    std::string bands = bigEndian(fault.claimedRows ? fault.claimedRows : rows);
    for (std::size_t start = 0; start < raw.size(); start += rows * (stride + 1)) {
        const std::string band = raw.substr(start, rows * (stride + 1));
        bands += bigEndian(static_cast<std::uint32_t>(stream.size() + (start ? fault.shiftedStart : 0)));
        const auto length = static_cast<std::uint16_t>(band.size());
        stream.push_back(fault.isEachFinal || start + band.size() == raw.size() ? 1 : 0);
        for (const std::uint16_t half : {length, static_cast<std::uint16_t>(~length)})
            stream.append({static_cast<char>(half & 0xFF), static_cast<char>(half >> 8)});
        stream += band;
    }
    stream += bigEndian(libdeflate_adler32(1, raw.data(), raw.size()));
    if (fault.flippedByte >= 0) stream[fault.flippedByte] = static_cast<char>(~stream[fault.flippedByte]);
    const auto chunk = [&](std::string type, const std::string& body) {
        type += body;
        return bigEndian(static_cast<std::uint32_t>(body.size())) + type +
               bigEndian(libdeflate_crc32(0, type.data(), type.size()));
    };
    return "\x89PNG\r\n\x1A\n" +
           chunk("IHDR",
                 bigEndian(pixels.width) + bigEndian(pixels.height) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("baNd", bands) + chunk("IDAT", stream) + chunk("IEND", "");
}

TEST(Pictures, ReadsBandsOfRowsAtOnceAndLeavesAnyThatAreAmissToTheWholeStream) {
    Pixels noise{9, 7};
    for (int at = 0; at < 9 * 7 * 4; ++at)
        noise.rgba.push_back(static_cast<std::uint8_t>(at * 89 % 241 ^ at / 3));
    struct Case {
        std::uint32_t rows;
        int first;
        BandFault fault;
        bool reads;
    };
    const std::vector<Case> cases{
        {3, 1, {}, true},
        // Each band is read on its own: one that would end a reading of the whole stream early is still read.
        {3, 1, {.isEachFinal = true}, true},
        {2, 0, {}, true},
        {7, 4, {}, true},
        // The first row of a band needs the one above: undone in order.
        {2, 4, {}, true},
        // A band that starts where the last one's run does not end.
        {3, 1, {.shiftedStart = 1}, true},
        {3, 1, {.claimedRows = 2}, true},
        // Its pixels damaged: neither reader takes it.
        {3, 1, {.flippedByte = 50}, false},
    };
    // On this thread alone, and with helpers.
    BandPool pool(3);
    for (BandPool* const helpers : {static_cast<BandPool*>(nullptr), &pool}) {
        for (const Case& each : cases) {
            const std::optional<Pixels> read =
                DecodePicture(BandedPng(noise, each.rows, each.first, 4, each.fault), 9, helpers);
            EXPECT_EQ(read.has_value(), each.reads) << &each - cases.data();
            if (read && each.reads) {
                EXPECT_EQ(read->rgba, noise.rgba) << &each - cases.data();
            }
        }
    }
}

/// Each component sampled `sampling` times across and down in a block, and a restart every `restartRows`
/// rows of blocks, or none.
std::string JpegOf(const Pixels& pixels, int sampling, int restartRows) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = sampling;
    info.restart_in_rows = restartRows;
    jpeg_start_compress(&info, TRUE);
    for (int row = 0; row < pixels.height; ++row) {
        auto* line = const_cast<JSAMPROW>(pixels.rgba.data() + std::size_t{4} * pixels.width * row);
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

TEST(Pictures, ReadsAJpegWithARestartAtEachBandOfRowsABandAThread) {
    Pixels noise{37, 75};
    for (int at = 0; at < 37 * 75 * 4; ++at)
        noise.rgba.push_back(static_cast<std::uint8_t>(at * 89 % 241 ^ at / 7));
    struct Case {
        int sampling;
        int restartRows;
        bool isBanded;
    };
    // 75 rows: ten bands of a block row, the last of three pixels; three of four; one of all.
    for (const Case& each :
         std::vector<Case>{{1, 1, true}, {1, 4, true}, {1, 10, false}, {1, 0, false}, {2, 2, false}}) {
        const std::string jpeg = JpegOf(noise, each.sampling, each.restartRows);
        const std::optional<Pixels> whole = DecodePicture(jpeg, 100);
        ASSERT_TRUE(whole);
        BandPool helpers(3);
        const std::optional<Pixels> banded = DecodeJpegBands(jpeg, 100, &helpers);
        EXPECT_EQ(banded.has_value(), each.isBanded) << each.restartRows;
        if (!banded) continue;
        // As libjpeg reads the whole of it.
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        std::vector<std::uint8_t> expected(std::size_t{37} * 75 * 4);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = expected.data() + std::size_t{37} * 4 * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        EXPECT_EQ(banded->rgba, expected) << each.restartRows;
        EXPECT_EQ(DecodeJpegBands(jpeg, 100)->rgba, expected) << each.restartRows;
        EXPECT_EQ(whole->rgba, expected) << each.restartRows;

        // A band's run damaged, or cut short: not read in bands.
        const std::size_t restart = jpeg.find("\xFF\xD1");
        ASSERT_NE(restart, std::string::npos);
        std::string misnumbered = jpeg;
        misnumbered[restart + 1] = '\xD5';
        for (const std::string& wrong : {misnumbered, jpeg.substr(0, restart)}) {
            EXPECT_FALSE(DecodeJpegBands(wrong, 100)) << each.restartRows;
        }
        EXPECT_FALSE(DecodeJpegBands(jpeg, 36));
    }
}

TEST(Pictures, ReadsRowsFilteredInEveryWay) {
    // Uneven values, so that sums overflow a byte and every branch of the guess from three neighbours is
    // taken.
    Pixels noise{9, 7};
    for (int at = 0; at < 9 * 7 * 4; ++at)
        noise.rgba.push_back(static_cast<std::uint8_t>(at * 97 % 251 ^ at / 5));
    for (const int filter : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
                             PNG_ALL_FILTERS}) {
        const std::string png = PngFilteredWith(noise, filter);
        EXPECT_EQ(DecodePicture(png, 9).value().rgba, noise.rgba) << "filter " << filter;
        // A byte of the image data changed, with the chunk's checksum made to match.
        std::string damaged = png;
        const std::size_t data = damaged.find("IDAT") + 4;
        damaged[data + 6] = static_cast<char>(~damaged[data + 6]);
        const std::uint32_t length = (static_cast<std::uint8_t>(damaged[data - 6]) << 8) |
                                     static_cast<std::uint8_t>(damaged[data - 5]);
        const std::uint32_t sum = libdeflate_crc32(0, damaged.data() + data - 4, length + 4);
        for (int at = 0; at < 4; ++at) damaged[data + length + at] = static_cast<char>(sum >> (24 - 8 * at));
        EXPECT_FALSE(DecodePicture(damaged, 9)) << "filter " << filter;
    }
}

TEST(FontFiles, SetsGlyphsOnTheBaselineAndFallsBackForOtherScripts) {
    const Testing::LayeredAssets files;
    FontFiles fonts(files);
    const auto glyph = [&](char32_t character, int outline = 0) {
        return fonts.Rasterise(character, FontWeight::Regular, 100, outline);
    };
    const auto bottom = [](const Fonts::Glyph& each) {
        return each.bearing.y - static_cast<float>(each.pixels.height);
    };
    EXPECT_NEAR(bottom(glyph(U'H')), 0, 1);
    EXPECT_LT(bottom(glyph(U'g')), -10);
    EXPECT_TRUE(glyph(U' ').pixels.rgba.empty());
    EXPECT_EQ(glyph(U'H', 3).pixels.width, glyph(U'H').pixels.width + 6);
    EXPECT_EQ(glyph(U'H', 3).bearing, glyph(U'H').bearing + Vec2(-3, 3));

    const Fonts::Glyph unknown = glyph(0x10FFFD);
    for (const char32_t character : std::u32string(U"鬼靈ひ귀")) {
        EXPECT_NE(glyph(character).pixels.rgba, unknown.pixels.rgba) << static_cast<int>(character);
    }
    EXPECT_FLOAT_EQ(fonts.Advance(U'i', 0, FontWeight::Bold, 13) * 10,
                    fonts.Advance(U'i', 0, FontWeight::Bold, 130));
}

// Whether the face or the layout were to blame, a gap would show before "?" as it laid out "Varga ?".
TEST(FontFiles, SetsQuestionAndExclamationMarksAgainstTheWordAsCloselyAsAFullStop) {
    const Testing::LayeredAssets files;
    FontFiles fonts(files);
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        // From the ink of the letter to the ink of the mark, as the text's layout places the two.
        const auto gap = [&](char32_t letter, char32_t mark) {
            const Fonts::Glyph before = fonts.Rasterise(letter, weight, 100, 0);
            const Fonts::Glyph after = fonts.Rasterise(mark, weight, 100, 0);
            return fonts.Advance(letter, mark, weight, 100) - before.bearing.x -
                   static_cast<float>(before.pixels.width) + after.bearing.x;
        };
        for (const char32_t letter : std::u32string(U"adeyo")) {
            for (const char32_t mark : std::u32string(U"?!")) {
                EXPECT_LE(gap(letter, mark), gap(letter, U'.') + 1)
                    << static_cast<char>(letter) << static_cast<char>(mark);
            }
        }
    }
}

TEST(FramePacer, TicksSixtyTimesASecondOnAnyDisplay) {
    for (const double refreshRate : {24.0, 30.0, 59.94, 60.0, 75.0, 144.0}) {
        FramePacer pacer;
        int ticks = 0;
        for (Seconds now = 100s; now < 160s;) {
            now += pacer.TimeToNextFrame(now);
            ticks += pacer.TicksFor(now);
            now = Seconds{std::floor(now.count() * refreshRate + 1.001) / refreshRate};
        }
        EXPECT_NEAR(ticks, 3600, 3) << refreshRate;
    }
}

TEST(FramePacer, IgnoresJitterAndDoesNotRaceAfterAStall) {
    FramePacer pacer;
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(pacer.TicksFor(100s + frame * kTick + frame % 3 * 4ms), 1);
    EXPECT_EQ(pacer.TicksFor(1h), 1);
    EXPECT_GT(pacer.TimeToNextFrame(1h), 0s);
}

}  // namespace
}  // namespace Engine
