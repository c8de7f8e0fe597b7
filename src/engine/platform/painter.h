// Draws batches with SDL's renderer. Only for this folder's source files.
//
// A texture is decoded and uploaded when it is first drawn, and the upload goes when the texture does, or
// sooner: once more than `kTextureBudget` is uploaded, those drawn longest ago are let go, to be decoded
// again if they are drawn again. The pictures that a frame brings in are decoded side by side, on several
// threads.
#pragma once

#include <list>
#include <set>

#include "engine/core/platform.h"
#include "engine/platform/sdl.h"

namespace Engine {

class Painter {
public:
    /// The bytes of pictures kept uploaded, beyond those of the frame being drawn.
    static constexpr std::size_t kTextureBudget = std::size_t{48} << 20;

    Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets,
            std::size_t textureBudget = kTextureBudget);

    /// Where the screen lies in the window, in device pixels: as large as fits, and centred.
    SDL_Rect Letterbox() const;
    SDL_Point OutputSize() const;

    void Present(const DrawList& list);
    Pixels Capture(const DrawList& list, int width, int height);

    /// The bytes of the uploads kept now.
    std::size_t UploadedBytes() const;

private:
    struct Upload;
    /// The uploads, most recently drawn first; each takes itself out when it goes.
    struct Uploads {
        std::list<Upload*> recent;
        std::size_t bytes = 0;
    };
    struct Picture {
        bool isMissing = true;
        std::optional<Pixels> pixels;
        /// What reading it threw, on another thread.
        std::exception_ptr failure;
    };

    void Draw(const DrawList& list, const SDL_Rect& viewport);
    void Draw(const Batch& batch, Vec2 pixelsPerUnit);
    Upload& UploadOf(const Texture& texture);
    /// Decodes the pictures of `list` that are not uploaded yet, several at a time, and uploads them.
    void UploadNew(const DrawList& list);
    /// Null if the picture cannot be had, which is logged once.
    SDL_Texture* Uploaded(const Texture& texture);
    Picture Read(const std::string& file) const;
    /// Uploads a decoded picture, or logs one that cannot be had, once.
    void Receive(Upload& upload, const std::string& file, const Picture& picture);
    void Fill(Upload& upload, const Pixels& pixels);
    /// Lets go of the uploads drawn longest ago while there are too many, but never of one in this frame.
    void Trim();

    const AssetFiles& assets_;
    std::size_t textureBudget_;
    std::shared_ptr<SDL_Renderer> renderer_;
    std::shared_ptr<Uploads> uploads_ = std::make_shared<Uploads>();
    /// Counts the lists drawn.
    std::int64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::set<std::string> reportedFiles_;
};

}  // namespace Engine
