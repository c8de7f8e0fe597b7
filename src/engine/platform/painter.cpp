#include "engine/platform/painter.h"

namespace Engine {
namespace {

constexpr int kMaxPictureSide = 16384;

using OwnedTexture = Sdl::Owned<SDL_Texture, SDL_DestroyTexture>;

Uint8 Byte(float channel) {
    return channel > 0 ? static_cast<Uint8>(std::min(channel, 1.0F) * 255 + 0.5F) : 0;
}

int Rounded(float value) {
    return static_cast<int>(std::lround(value));
}

Vec2 ToPixels(Vec2 world, Vec2 pixelsPerUnit) {
    return Vec2{world.x - kScreenRect.min.x, kScreenRect.max.y - world.y} * pixelsPerUnit;
}

}  // namespace

struct Painter::Upload : Texture::Upload {
    ~Upload() override {
        // A renderer takes its textures with it.
        if (renderer.expired()) std::ignore = texture.release();
    }

    std::weak_ptr<SDL_Renderer> renderer;
    OwnedTexture texture;
    std::optional<int> revision;
    int width = 0;
    int height = 0;
};

Painter::Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets)
    : assets_(assets),
      renderer_(Sdl::Require(SDL_CreateRenderer(&window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE),
                             "cannot draw"),
                SDL_DestroyRenderer) {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
}

SDL_Point Painter::OutputSize() const {
    SDL_Point size{};
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

SDL_Rect Painter::Letterbox() const {
    const SDL_Point output = OutputSize();
    const Vec2 room{output.x, output.y};
    const Vec2 size = kScreenSize * std::min(room.x / kScreenSize.x, room.y / kScreenSize.y);
    const int width = Rounded(size.x);
    const int height = Rounded(size.y);
    return {(output.x - width) / 2, (output.y - height) / 2, width, height};
}

void Painter::Present(const DrawList& list) {
    Draw(list, Letterbox());
    SDL_RenderPresent(renderer_.get());
}

Pixels Painter::Capture(const DrawList& list, int width, int height) {
    const OwnedTexture target(Sdl::Require(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height),
        "cannot capture the screen"));
    Pixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    SDL_SetRenderTarget(renderer_.get(), target.get());
    Draw(list, {0, 0, width, height});
    const int status =
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), width * 4);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    if (status != 0) throw Error("cannot capture the screen: {}", SDL_GetError());
    return pixels;
}

void Painter::Draw(const DrawList& list, const SDL_Rect& viewport) {
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    SDL_RenderClear(renderer_.get());
    for (const Batch& batch : list) {
        Draw(batch, Vec2{viewport.w, viewport.h} * Vec2{1 / kScreenSize.x, 1 / kScreenSize.y});
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void Painter::Draw(const Batch& batch, Vec2 pixelsPerUnit) {
    const Rect clip = batch.clip.Intersection(kScreenRect);
    const Vec2 low = ToPixels(clip.min, pixelsPerUnit);
    const Vec2 high = ToPixels(clip.max, pixelsPerUnit);
    const SDL_Rect scissor{Rounded(low.x), Rounded(high.y), Rounded(high.x) - Rounded(low.x),
                           Rounded(low.y) - Rounded(high.y)};
    if (batch.indices.empty() || scissor.w <= 0 || scissor.h <= 0) return;
    SDL_Texture* texture = batch.texture ? Uploaded(*batch.texture) : nullptr;
    if (batch.texture && texture == nullptr) return;

    vertices_.clear();
    for (const auto& [position, color, uv] : batch.vertices) {
        const Vec2 point = ToPixels(position, pixelsPerUnit);
        // SDL refuses the whole batch over a texture point that has rounded out of range.
        vertices_.push_back({{point.x, point.y},
                             {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
                             {std::clamp(uv.x, 0.0F, 1.0F), std::clamp(uv.y, 0.0F, 1.0F)}});
    }
    SDL_RenderSetClipRect(renderer_.get(), &scissor);
    SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
}

SDL_Texture* Painter::Uploaded(const Texture& texture) {
    auto* upload = dynamic_cast<Upload*>(texture.upload.get());
    if (upload == nullptr || upload->renderer.lock() != renderer_) {
        auto fresh = std::make_unique<Upload>();
        fresh->renderer = renderer_;
        upload = fresh.get();
        texture.upload = std::move(fresh);
    }
    if (upload->revision != texture.revision) {
        upload->revision = texture.revision;
        if (texture.file.empty()) {
            Fill(*upload, texture.pixels);
        } else if (const std::optional<Pixels> pixels = Decode(texture.file)) {
            Fill(*upload, *pixels);
        }
    }
    return upload->texture.get();
}

std::optional<Pixels> Painter::Decode(const std::string& file) {
    const std::optional<std::string> bytes = assets_.Read(file);
    std::optional<Pixels> pixels = bytes ? assets_.DecodePicture(*bytes, kMaxPictureSide) : std::nullopt;
    if (!pixels && reportedFiles_.insert(file).second) {
        Log::Error("The picture {} is {}", file, bytes ? "damaged" : "missing");
    }
    return pixels;
}

void Painter::Fill(Upload& upload, const Pixels& pixels) {
    if (upload.width != pixels.width || upload.height != pixels.height) upload.texture.reset();
    if (pixels.rgba.empty()) return;
    if (!upload.texture) {
        upload.width = pixels.width;
        upload.height = pixels.height;
        upload.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height));
        if (!upload.texture) {
            Log::Error("Cannot make a texture of {} x {}: {}", pixels.width, pixels.height, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(upload.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture.get(), SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(upload.texture.get(), nullptr, pixels.rgba.data(), pixels.width * 4);
}

}  // namespace Engine
