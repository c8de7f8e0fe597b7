// Draws batches with SDL's renderer. Only for this folder's source files.
//
// A picture file is decoded and uploaded when it is first drawn, or before, when it is asked for ahead with
// `Prepare`. Three parts share the work: the decoders read pictures on threads of their own; the texture
// cache keeps what has been uploaded within a budget, and knows what to let go of first; the scheduler of
// what is asked for ahead knows what has been asked for and not yet drawn. The painter itself draws: it
// finds what a frame shows, waits for the pictures it lacks, and draws the batches.
//
// A frame that needs a picture waits for it, so a frame is drawn the same whether or not what was asked for
// ahead came in time. What lies under a batch that covers the whole screen with opaque pixels is neither
// drawn nor decoded.
//
// A file a frame draws is, for that frame, due: the decoders have it as urgent, and the frame waits for it.
// After each frame none is due; in builds with assertions, the invariants of each part are then checked.
#pragma once

#include <set>
#include <stop_token>

#include "engine/core/platform.h"
#include "engine/platform/ahead_scheduler.h"
#include "engine/platform/decoders.h"
#include "engine/platform/sdl.h"
#include "engine/platform/texture_cache.h"

namespace Engine {

class Painter {
public:
    /// The bytes of pictures kept uploaded, beyond those of the frame being drawn.
    static constexpr std::size_t kTextureBudget = std::size_t{32} << 20;

    Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets,
            std::size_t textureBudget = kTextureBudget);
    ~Painter();

    /// Where the screen lies in the window, in device pixels: as large as fits, and centred.
    SDL_Rect Letterbox() const;
    SDL_Point OutputSize() const;

    void Present(const DrawList& list);
    Pixels Capture(const DrawList& list, int width, int height);

    /// Decodes the pictures of these textures on the painter's threads, the last asked for first, and uploads
    /// each as it comes. A picture whose textures have all gone when it is decoded is dropped. One that finds
    /// no room in three quarters of the budget beside those asked for after it that have not been drawn yet
    /// is asked for again, once at a time, when those drawn since leave it room.
    void Prepare(const std::vector<std::shared_ptr<const Texture>>& textures);
    /// Whether pictures asked for ahead are still being decoded, or wait for a frame to upload them.
    bool IsPreparing() const;
    /// Whether drawing these textures now would wait for no picture: each is uploaded, or known to be
    /// missing.
    bool IsReady(const std::vector<std::shared_ptr<const Texture>>& textures) const;

    /// The bytes of the textures kept now: the uploads and the spares.
    std::size_t UploadedBytes() const;

    /// For tests, which then draw in step: see `Decoders::WaitUntilStill`.
    std::vector<std::string> WaitUntilDecodersAreStill(const std::vector<std::string>& held = {}) const;
    /// For tests, from another thread while a frame is drawn: see `Decoders::WaitUntilAFrameWaitsOnlyFor`.
    bool WaitUntilAFrameWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const;

private:
    void Draw(const DrawList& list, const SDL_Rect& viewport);
    void Draw(const Batch& batch, Vec2 pixelsPerUnit);
    /// Uploads what the list shows and has not been uploaded, and returns the first batch that is seen.
    std::size_t UploadShown(const DrawList& list);
    /// Whether one of its quads covers the screen with opaque pixels.
    bool CoversScreen(const Batch& batch);
    /// Takes in the pictures decoded so far; with `wait`, only those asked for urgently, once one more of
    /// them is decoded.
    void Receive(bool wait);
    void Receive(Decoders::Picture picture);
    void CheckInvariants() const;

    std::shared_ptr<SDL_Renderer> renderer_;
    TextureCache cache_;
    /// The files whose pictures have been seen not to be opaque, uploaded or not.
    std::set<std::string, std::less<>> translucentFiles_;
    /// The files that this frame waits for.
    std::set<std::string> due_;
    std::vector<SDL_Vertex> vertices_;
    std::set<std::string> reportedFiles_;
    /// Declared after the cache, whose textures go with it, so that its threads stop first.
    Decoders decoders_;
    AheadScheduler scheduler_{cache_, decoders_};
};

}  // namespace Engine
