// The yardstick: an SDL window that draws textured quads and does nothing else.
//
//     bench-bare WIDTH HEIGHT < quads      a line a quad: x y width height, in pixels
#include <SDL.h>

#include <iostream>

#include "figures.h"

int main(int argumentCount, char** arguments) {
    if (argumentCount != 3 || SDL_Init(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;
    const int width = std::atoi(arguments[1]);
    const int height = std::atoi(arguments[2]);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    // This also catches a window that failed to open, since SDL makes no renderer for a null
    // window.
    if (renderer == nullptr) return EXIT_FAILURE;

    constexpr int kSide = 1024;
    // RGBA32 is laid out by byte, so on a little-endian machine the top byte, 0xC0, is alpha. The
    // quads are partly transparent and have to be blended.
    const std::vector<Uint32> pixels(std::size_t{kSide} * kSide, 0xC0806040);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    std::vector<SDL_Vertex> vertices;
    for (float x, y, across, down; std::cin >> x >> y >> across >> down;) {
        // Two triangles that share a diagonal. All six vertices are written out because the draw
        // call gets no index list.
        for (const SDL_FPoint corner : {SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
            const SDL_FPoint size{corner.x * across, corner.y * down};
            // One texel falls on one pixel up to 1024: a quad 512 wide ends at 0.5, while one 2048
            // wide stops at 1 and stretches the picture.
            vertices.push_back({{x + size.x, y + size.y},
                                {255, 255, 255, 255},
                                {std::min(size.x / kSide, 1.0F), std::min(size.y / kSide, 1.0F)}});
        }
    }

    const auto frame = [&] {
        SDL_PumpEvents();
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderPresent(renderer);
    };
    frame();
    // Must stay between the first frame, which counts towards the launch, and the timed ones,
    // which do not.
    Bench::Report("launch", Bench::MsSinceLaunch());
    Bench::Report("frame", Bench::MedianFrameMs(frame));
    Bench::Report("peak_memory", Bench::PeakMemoryMib());
    SDL_Quit();
}
