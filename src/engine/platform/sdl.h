// Ownership of SDL's objects, and pixels in and out of its surfaces. Only for this folder's source files.
#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "engine/core/draw.h"
#include "engine/core/log.h"

namespace Engine::Sdl {

template <auto Free>
struct Deleter {
    void operator()(auto* object) const { Free(object); }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
using Window = Owned<SDL_Window, SDL_DestroyWindow>;

/// Throws "`failure`: SDL's reason" for a null pointer.
template <class T>
T* Require(T* object, std::string_view failure) {
    if (object == nullptr) throw Error("{}: {}", failure, SDL_GetError());
    return object;
}

/// Keeps parts of SDL running for as long as it lives.
class Subsystem {
public:
    Subsystem(Uint32 flags, std::string_view failure);
    ~Subsystem();
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

private:
    Uint32 flags_;
};

/// A stream over `bytes`, which must outlive it.
SDL_RWops* Reader(std::string_view bytes);
/// A surface over `pixels`, which must outlive it.
Surface View(const Pixels& pixels);
Pixels CopyPixels(SDL_Surface& surface);

}  // namespace Engine::Sdl
