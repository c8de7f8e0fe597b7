#include "engine/platform/sdl.h"

#ifdef __SANITIZE_ADDRESS__
// Graphics drivers keep memory in their globals, which would look leaked once SDL had unloaded them.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// D-Bus, which SDL starts, drops a buffer when the desktop has no bus.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace Engine::Sdl {

Subsystem::Subsystem(Uint32 flags, std::string_view failure) : flags_(flags) {
    if (SDL_InitSubSystem(flags) != 0) throw Error("{}: {}", failure, SDL_GetError());
}

Subsystem::~Subsystem() {
    SDL_QuitSubSystem(flags_);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

SDL_RWops* Reader(std::string_view bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

Surface View(const Pixels& pixels) {
    void* bytes = const_cast<std::uint8_t*>(pixels.rgba.data());  // SDL has no read-only surface.
    return Surface(Require(SDL_CreateRGBSurfaceWithFormatFrom(bytes, pixels.width, pixels.height, 32,
                                                              pixels.width * 4, SDL_PIXELFORMAT_RGBA32),
                           "cannot wrap pixels"));
}

Pixels CopyPixels(SDL_Surface& surface) {
    const Surface rgba(
        Require(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0), "cannot convert pixels"));
    const std::size_t rowSize = static_cast<std::size_t>(rgba->w) * 4;
    Pixels pixels{rgba->w, rgba->h};
    pixels.rgba.reserve(rowSize * rgba->h);
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch)
        pixels.rgba.insert(pixels.rgba.end(), row, row + rowSize);
    return pixels;
}

}  // namespace Engine::Sdl
