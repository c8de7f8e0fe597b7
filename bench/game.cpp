// Measures the game in a real window, played by the driver as fast as it will go.
//
//     bench-game launch                        to the first frame of the home page
//     bench-game speed PLAYTHROUGHS            every level, with no window
//     bench-game sitting PLAYTHROUGHS QUADS    every level; writes the busiest scene's quads for bench-bare
#include <unistd.h>

#include <fstream>
#include <ranges>
#include <thread>

#include "drive/inspect.h"
#include "drive/sitting.h"
#include "engine/platform/window.h"
#include "engine/ui/screen.h"
#include "figures.h"
#include "levelengine/base_game_mode.h"

namespace {

using namespace Engine;
using namespace Kestrune;
using Bench::NowMs, Bench::Report;

double MemoryMib() {
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

std::size_t QuadCount(const DrawList& list) {
    std::size_t count = 0;
    for (const Batch& batch : list) count += batch.vertices.size() / 4;
    return count;
}

/// Whether a batch surely hides all before it: a flat or JPEG quad over the whole screen, at full alpha. The
/// painter knows more pictures to be opaque, so it hides as much or more.
bool SurelyCoversScreen(const Batch& batch) {
    const bool isOpaque = !batch.texture || batch.texture->file.ends_with(".jpg");
    if (!isOpaque || batch.vertices.size() != 4 || batch.clip.Intersection(kScreenRect) != kScreenRect)
        return false;
    Rect bounds{batch.vertices[0].position, batch.vertices[0].position};
    for (const Vertex& vertex : batch.vertices) {
        if (vertex.color.a < 1) return false;
        bounds = bounds.Union({vertex.position, vertex.position});
    }
    return bounds.Intersection(kScreenRect) == kScreenRect &&
           batch.vertices[0].position.x != batch.vertices[1].position.x;
}

/// The textures that the list shows, in order of address.
std::vector<const Texture*> ShownTextures(const DrawList& list) {
    std::vector<const Texture*> shown;
    for (const Batch& batch : list | std::views::reverse) {
        if (batch.texture) shown.push_back(batch.texture.get());
        if (SurelyCoversScreen(batch)) break;
    }
    std::ranges::sort(shown);
    const auto [end, last] = std::ranges::unique(shown);
    shown.erase(end, last);
    return shown;
}

Ref<BaseGameMode> ShownLevel() {
    return Runtime::Current().Root().TryGetInChildren<BaseGameMode>();
}

bool IsShown(const std::string& path) {
    return std::ranges::any_of(Drive::FindNodes(path),
                               [](const auto& node) { return node->IsActiveInHierarchy(); });
}

void WriteQuads(const DrawList& list, float pixelScale, const std::string& path) {
    std::ofstream out(path);
    for (const Batch& batch : list) {
        for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            Rect quad{batch.vertices[i].position, batch.vertices[i].position};
            for (std::size_t corner = 1; corner < 4; ++corner) {
                quad = quad.Union({batch.vertices[i + corner].position, batch.vertices[i + corner].position});
            }
            quad = quad.Intersection(batch.clip);
            if (quad.IsEmpty()) continue;
            const Vec2 topLeft =
                Vec2{quad.min.x - kScreenRect.min.x, kScreenRect.max.y - quad.max.y} * pixelScale;
            out << topLeft.x << ' ' << topLeft.y << ' ' << quad.Size().x * pixelScale << ' '
                << quad.Size().y * pixelScale << '\n';
        }
    }
}

struct WindowedGame {
    AssetFolder assets{FindAssetsFolder(kProgramName)};
    Window window{{.title = "bench"}, assets};
    Drive::Driver driver{{.game = {.display = &window}}};
};

void MeasureLaunch() {
    WindowedGame game;
    Runtime& runtime = game.driver.Game().GetRuntime();
    while (!IsShown("UIHomePage/BtnPlay") && game.window.RunFrame(runtime)) {
    }
    Report("launch", Bench::MsSinceLaunch());
    Report("width", kScreenSize.x * game.window.PixelScale());
    Report("height", kScreenSize.y * game.window.PixelScale());
}

void MeasureSpeed(const std::string& playthroughs) {
    const double start = NowMs();
    Drive::Driver driver({});
    Drive::PlayEveryLevel(driver, playthroughs, [](int) {});
    Report("speed", driver.Game().Time().count() * 1000 / (NowMs() - start));
}

/// Drawing every frame of hours of play would take too long, so it draws those that bring in a new picture,
/// which are the slow ones, and times the frames of the busiest scene once it is known.
class Sitting final : public Object {
public:
    void Measure(const std::string& playthroughs, const std::string& quadsPath) {
        Drive::HeadlessGame& game = game_.driver.Game();
        game.beforeTick.Add(this, [this] { tickStart_ = NowMs(); });
        game.afterTick.Add(this, &Sitting::FinishFrame);
        game.onEvent.Add(this, &Sitting::NoteEvent);

        std::vector<double> memory;
        Drive::PlayEveryLevel(game_.driver, playthroughs, [&](int level) {
            lastLevel_ = level;
            memory.push_back(MemoryMib());
            if (isDetailed_)
                std::fprintf(stderr, "level %d: %.1f MiB, peak %.1f MiB\n", level, memory.back(),
                             Bench::PeakMemoryMib());
            if (std::exchange(isBusiestLevel_, false)) busiestLevel_ = level;
        });
        Report("levels", static_cast<double>(memory.size()));
        Report("memory_after_five", memory.at(4));
        Report("memory_after_all", memory.back());
        Report("peak_memory", Bench::PeakMemoryMib());
        std::ranges::sort(slowFrames_);
        Report("worst_frame", slowFrames_.back());
        Report("median_loading_frame", slowFrames_[slowFrames_.size() / 2]);
        Report("worst_level_opening", worstOpening_);
        TimeBusiestScene(playthroughs, quadsPath);
    }

private:
    void NoteEvent(std::string_view id) {
        if (isDetailed_ && opening_) frameEvents_.append(" ").append(id);
        if (id == "EventId_PlayLevelGame" || id == "EventId_StartNextLevel") {
            opening_ = 0;
            levelAtTap_ = ShownLevel();
        }
    }

    // A frame that shows a picture that the one before did not is drawn, and timed if a scene is shown.
    // Pictures asked for ahead are decoded while the game runs on, so while any are on their way the game is
    // played in real time and every frame is drawn, as in a window; else it goes as fast as it can.
    void FinishFrame() {
        const DrawList list = DrawScreen();
        std::vector<const Texture*> shown = ShownTextures(list);
        const bool loads = !std::ranges::includes(shown_, shown);
        std::vector<const Texture*> fresh;
        if (isDetailed_) std::ranges::set_difference(shown, shown_, std::back_inserter(fresh));
        shown_ = std::move(shown);
        const bool isPreparing = game_.window.IsPreparing();
        const std::vector<std::string> waits =
            isDetailed_ ? Unready(list, fresh) : std::vector<std::string>{};
        const double drawStart = NowMs();
        if (loads || opening_ || isPreparing) game_.window.Present(list);
        const double length = NowMs() - tickStart_;
        if (isDetailed_ && (opening_ || (loads && IsShown("Obj_scene")))) {
            std::fprintf(stderr, "%s after %d: %.1f ms (tick %.1f)%s", opening_ ? "opening" : "frame",
                         lastLevel_, length, drawStart - tickStart_, IsShown("UIPopup") ? " popup" : "");
            for (const Texture* texture : fresh) std::fprintf(stderr, " %s", texture->file.c_str());
            if (!waits.empty()) std::fprintf(stderr, " | waits for");
            for (const std::string& file : waits) std::fprintf(stderr, " %s", file.c_str());
            std::fprintf(stderr, " |%s", std::exchange(frameEvents_, {}).c_str());
            std::fprintf(stderr, "\n");
        }
        if (isPreparing && !loads && !opening_) {
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>(kTick.count() * 1000 - length));
        }
        if (opening_) {
            *opening_ += std::max(length, kTick.count() * 1000);
            // The level's first frame is the one drawn once it is built; the news that it has loaded comes a
            // frame later.
            if (const Ref<BaseGameMode> level = ShownLevel(); level && level != levelAtTap_)
                worstOpening_ = std::max(worstOpening_, *std::exchange(opening_, std::nullopt));
        } else if (loads && IsShown("Obj_scene")) {
            slowFrames_.push_back(length);
        }
        if (QuadCount(list) > mostQuads_ && IsShown("Obj_scene") && !IsShown("UIPopup")) {
            mostQuads_ = QuadCount(list);
            isBusiestLevel_ = true;
        }
    }

    /// The files of these textures that drawing the list now would wait for.
    std::vector<std::string> Unready(const DrawList& list,
                                     const std::vector<const Texture*>& textures) const {
        std::vector<std::string> files;
        for (const Batch& batch : list) {
            if (!batch.texture || !std::ranges::binary_search(textures, batch.texture.get())) continue;
            if (!game_.window.IsReady({batch.texture}) && std::ranges::count(files, batch.texture->file) == 0)
                files.push_back(batch.texture->file);
        }
        return files;
    }

    void TimeBusiestScene(const std::string& playthroughs, const std::string& quadsPath) {
        Drive::HeadlessGame& game = game_.driver.Game();
        game.afterTick.Clear();
        game.Restart();
        game_.driver.OpenLevel(busiestLevel_);
        // The busiest moment is held by pausing the game, which still runs every frame's work.
        std::size_t most = 0;
        double frame = 0;
        for (const Drive::Step& step : Drive::LoadPlaythrough(playthroughs, busiestLevel_)) {
            game_.driver.Run(Drive::Script{step});
            const DrawList list = DrawScreen();
            if (QuadCount(list) <= most || IsShown("UIPopup") || game.GetRuntime().timeScale == 0) continue;
            most = QuadCount(list);
            WriteQuads(list, game_.window.PixelScale(), quadsPath);
            game.GetRuntime().timeScale = 0;
            frame = Bench::MedianFrameMs([&] {
                game.GetRuntime().Tick();
                game_.window.Present(DrawScreen());
            });
            game.GetRuntime().timeScale = 1;
        }
        Report("busiest_level", busiestLevel_);
        Report("quads", static_cast<double>(most));
        Report("frame", frame);
    }

    WindowedGame game_;
    double tickStart_ = 0;
    std::vector<const Texture*> shown_;
    std::vector<double> slowFrames_;
    /// The time since a level was asked for, while it is on its way.
    std::optional<double> opening_;
    /// The level shown when the next was asked for, if any.
    Ref<BaseGameMode> levelAtTap_;
    double worstOpening_ = 0;
    std::size_t mostQuads_ = 0;
    bool isBusiestLevel_ = false;
    int busiestLevel_ = 0;
    int lastLevel_ = 0;
    std::string frameEvents_;
    /// With BENCH_DETAIL set, each timed frame is written to the standard error with what it brought in.
    bool isDetailed_ = std::getenv("BENCH_DETAIL") != nullptr;
};

}  // namespace

int main(int argumentCount, char** arguments) try {
    const std::vector<std::string> words(arguments + 1, arguments + argumentCount);
    if (words.at(0) == "launch") {
        MeasureLaunch();
    } else if (words.at(0) == "speed") {
        MeasureSpeed(words.at(1));
    } else {
        Sitting().Measure(words.at(1), words.at(2));
    }
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench-game: %s\n", error.what());
    return EXIT_FAILURE;
}
