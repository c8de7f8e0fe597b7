#include "engine/platform/painter.h"

#include <malloc.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

constexpr int kMaxPictureSide = 16384;
/// A frame rarely brings in more than a dozen pictures, and most of them are small.
constexpr unsigned kMostDecoders = 4;

using OwnedTexture = Sdl::Owned<SDL_Texture, SDL_DestroyTexture>;

Uint8 Byte(float channel) {
    return channel > 0 ? static_cast<Uint8>(std::lround(std::min(channel, 1.0F) * 255)) : 0;
}

int Rounded(float value) {
    return static_cast<int>(std::lround(value));
}

Vec2 ToPixels(Vec2 world, Vec2 pixelsPerUnit) {
    return Vec2{world.x - kScreenRect.min.x, kScreenRect.max.y - world.y} * pixelsPerUnit;
}

/// Pictures take megabytes and come and go. glibc would soon carve blocks of that size from its heap, whose
/// holes it keeps, and the process would grow level by level; from pages of their own, they go back when
/// freed.
void GiveBackLargeBlocks() {
#ifdef __GLIBC__
    static const int once = mallopt(M_MMAP_THRESHOLD, 256 << 10);
    std::ignore = once;
#endif
}

}  // namespace

struct Painter::Upload : Texture::Upload {
    ~Upload() override {
        Forget();
        // A renderer takes its textures with it.
        if (renderer.expired()) std::ignore = texture.release();
    }

    std::size_t Bytes() const { return texture ? std::size_t{4} * width * height : 0; }

    void Remember() {
        const auto all = uploads.lock();
        if (!all || place) return;
        all->recent.push_front(this);
        place = all->recent.begin();
        all->bytes += Bytes();
    }

    void Forget() {
        const auto all = uploads.lock();
        if (!all || !place) return;
        all->recent.erase(*std::exchange(place, std::nullopt));
        all->bytes -= Bytes();
    }

    /// The texture that owns this, which lets go of it when it goes.
    const Texture* owner = nullptr;
    std::weak_ptr<SDL_Renderer> renderer;
    std::weak_ptr<Uploads> uploads;
    /// In `uploads`, while it holds a texture.
    std::optional<std::list<Upload*>::iterator> place;
    std::int64_t drawnInFrame = 0;
    OwnedTexture texture;
    std::optional<int> revision;
    int width = 0;
    int height = 0;
};

Painter::Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets,
                 std::size_t textureBudget)
    : assets_(assets),
      textureBudget_(textureBudget),
      renderer_(Sdl::Require(SDL_CreateRenderer(&window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE),
                             "cannot draw"),
                SDL_DestroyRenderer) {
    GiveBackLargeBlocks();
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

std::size_t Painter::UploadedBytes() const {
    return uploads_->bytes;
}

void Painter::Draw(const DrawList& list, const SDL_Rect& viewport) {
    ++frame_;
    UploadNew(list);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    SDL_RenderClear(renderer_.get());
    for (const Batch& batch : list) {
        Draw(batch, Vec2{viewport.w, viewport.h} * Vec2{1 / kScreenSize.x, 1 / kScreenSize.y});
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    Trim();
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

Painter::Upload& Painter::UploadOf(const Texture& texture) {
    auto* upload = dynamic_cast<Upload*>(texture.upload.get());
    if (upload == nullptr || upload->renderer.lock() != renderer_) {
        auto fresh = std::make_unique<Upload>();
        fresh->owner = &texture;
        fresh->renderer = renderer_;
        fresh->uploads = uploads_;
        upload = fresh.get();
        texture.upload = std::move(fresh);
    }
    upload->drawnInFrame = frame_;
    if (upload->place) uploads_->recent.splice(uploads_->recent.begin(), uploads_->recent, *upload->place);
    return *upload;
}

void Painter::UploadNew(const DrawList& list) {
    std::vector<Upload*> due;
    for (const Batch& batch : list) {
        const Texture* texture = batch.texture.get();
        if (texture == nullptr || texture->file.empty() || batch.indices.empty() ||
            batch.clip.Intersection(kScreenRect).IsEmpty()) {
            continue;
        }
        Upload& upload = UploadOf(*texture);
        if (upload.revision != texture->revision && std::ranges::find(due, &upload) == due.end())
            due.push_back(&upload);
    }
    // One picture is decoded on the way, as is one of pixels made at run time.
    if (due.size() < 2) return;

    // Each is uploaded as soon as it is decoded, so that few decoded pictures wait at a time. Those that
    // cannot be had are reported afterwards, in the order of the list.
    std::vector<Picture> pictures(due.size());
    std::vector<std::size_t> finished;
    std::mutex guard;
    std::condition_variable decoded;
    std::atomic<std::size_t> next = 0;
    const auto decode = [&] {
        for (std::size_t at = next++; at < due.size(); at = next++) {
            Picture picture;
            try {
                picture = Read(due[at]->owner->file);
            } catch (...) {
                picture.failure = std::current_exception();
            }
            const std::scoped_lock lock(guard);
            pictures[at] = std::move(picture);
            finished.push_back(at);
            decoded.notify_one();
        }
    };
    // Declared last, so that the threads are joined before what they use goes, even when an upload throws.
    std::vector<std::jthread> decoders;
    const unsigned count = std::min({kMostDecoders, std::max(std::thread::hardware_concurrency(), 1U),
                                     static_cast<unsigned>(due.size())});
    decoders.reserve(count);
    for (unsigned i = 0; i < count; ++i) decoders.emplace_back(decode);
    std::vector<std::size_t> refused;
    for (std::size_t left = due.size(); left > 0; --left) {
        std::unique_lock lock(guard);
        decoded.wait(lock, [&] { return !finished.empty(); });
        const std::size_t at = finished.back();
        finished.pop_back();
        const Picture picture = std::exchange(pictures[at], {});
        lock.unlock();
        if (picture.failure) std::rethrow_exception(picture.failure);
        Upload& upload = *due[at];
        upload.revision = upload.owner->revision;
        if (picture.pixels) {
            Fill(upload, *picture.pixels);
        } else {
            pictures[at].isMissing = picture.isMissing;
            refused.push_back(at);
        }
    }
    std::ranges::sort(refused);
    for (const std::size_t at : refused) Receive(*due[at], due[at]->owner->file, pictures[at]);
}

SDL_Texture* Painter::Uploaded(const Texture& texture) {
    Upload& upload = UploadOf(texture);
    if (upload.revision != texture.revision) {
        upload.revision = texture.revision;
        if (texture.file.empty()) {
            Fill(upload, texture.pixels);
        } else {
            Receive(upload, texture.file, Read(texture.file));
        }
    }
    return upload.texture.get();
}

Painter::Picture Painter::Read(const std::string& file) const {
    const std::optional<std::string> bytes = assets_.Read(file);
    return {.isMissing = !bytes,
            .pixels = bytes ? assets_.DecodePicture(*bytes, kMaxPictureSide) : std::nullopt};
}

void Painter::Receive(Upload& upload, const std::string& file, const Picture& picture) {
    if (picture.pixels) return Fill(upload, *picture.pixels);
    if (reportedFiles_.insert(file).second)
        Log::Error("The picture {} is {}", file, picture.isMissing ? "missing" : "damaged");
}

void Painter::Trim() {
    auto& recent = uploads_->recent;
    while (uploads_->bytes > textureBudget_ && !recent.empty() && recent.back()->drawnInFrame != frame_) {
        // Its texture lets go of it, so that the next draw finds it new.
        recent.back()->owner->upload.reset();
    }
}

void Painter::Fill(Upload& upload, const Pixels& pixels) {
    if (upload.width != pixels.width || upload.height != pixels.height) {
        upload.Forget();
        upload.texture.reset();
    }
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
        upload.Remember();
    }
    SDL_UpdateTexture(upload.texture.get(), nullptr, pixels.rgba.data(), pixels.width * 4);
}

}  // namespace Engine
