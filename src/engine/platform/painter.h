// Draws batches with SDL's renderer. Only for this folder's source files.
//
// A texture is decoded and uploaded when it is first drawn, and the upload goes when the texture does.
#pragma once

#include <set>

#include "engine/core/platform.h"
#include "engine/platform/sdl.h"

namespace Engine {

class Painter {
public:
    Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets);

    /// Where the screen lies in the window, in device pixels: as large as fits, and centred.
    SDL_Rect Letterbox() const;
    SDL_Point OutputSize() const;

    void Present(const DrawList& list);
    Pixels Capture(const DrawList& list, int width, int height);

private:
    struct Upload;

    void Draw(const DrawList& list, const SDL_Rect& viewport);
    void Draw(const Batch& batch, Vec2 pixelsPerUnit);
    /// Null if the picture cannot be had, which is logged once.
    SDL_Texture* Uploaded(const Texture& texture);
    std::optional<Pixels> Decode(const std::string& file);
    void Fill(Upload& upload, const Pixels& pixels);

    const AssetFiles& assets_;
    std::shared_ptr<SDL_Renderer> renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::set<std::string> reportedFiles_;
};

}  // namespace Engine
