#include "engine/platform/painter.h"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

#ifdef NDEBUG
constexpr bool kChecksInvariants = false;
#else
constexpr bool kChecksInvariants = true;
#endif

constexpr int kMaxPictureSide = 16384;
/// A frame rarely brings in more than a dozen pictures, and most of them are small.
constexpr unsigned kMostDecoders = 4;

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

bool IsShown(const Batch& batch) {
    return !batch.indices.empty() && !batch.clip.Intersection(kScreenRect).IsEmpty();
}

/// Whether the four vertices from `first` are the corners of an upright rectangle that holds the screen,
/// drawn as two triangles across one diagonal, and all of full alpha.
bool QuadCoversScreen(const Batch& batch, std::size_t first) {
    const std::size_t indexAt = first / 4 * 6;
    if (indexAt + 6 > batch.indices.size()) return false;
    const int base = static_cast<int>(first);
    const std::array<int, 6> twoTriangles{base, base + 1, base + 2, base, base + 2, base + 3};
    if (!std::equal(twoTriangles.begin(), twoTriangles.end(), batch.indices.begin() + indexAt)) return false;
    const auto corner = [&](std::size_t at) { return batch.vertices[first + at].position; };
    const Vec2 a = corner(0);
    const Vec2 c = corner(2);
    const bool isUpright = (corner(1) == Vec2{c.x, a.y} && corner(3) == Vec2{a.x, c.y}) ||
                           (corner(1) == Vec2{a.x, c.y} && corner(3) == Vec2{c.x, a.y});
    const Rect bounds{{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}};
    const bool isOpaque = std::all_of(batch.vertices.begin() + static_cast<std::ptrdiff_t>(first),
                                      batch.vertices.begin() + static_cast<std::ptrdiff_t>(first) + 4,
                                      [](const Vertex& vertex) { return Byte(vertex.color.a) == 255; });
    return isUpright && isOpaque && bounds.Intersection(kScreenRect) == kScreenRect;
}

}  // namespace

Painter::Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets,
                 std::size_t textureBudget)
    : renderer_(Sdl::Require(SDL_CreateRenderer(&window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE),
                             "cannot draw"),
                SDL_DestroyRenderer),
      cache_(renderer_, textureBudget),
      decoders_(assets, kMaxPictureSide, std::clamp(std::thread::hardware_concurrency(), 1U, kMostDecoders)) {
    GiveBackLargeBlocks();
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
}

Painter::~Painter() = default;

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
    const TextureCache::OwnedTexture target(Sdl::Require(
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

void Painter::Prepare(const std::vector<std::shared_ptr<const Texture>>& textures) {
    scheduler_.Ask(textures);
    // The frames may be far apart, or not drawn at all while the window is hidden.
    Receive(false);
}

bool Painter::IsPreparing() const {
    return scheduler_.IsWaiting() || decoders_.IsBusy();
}

bool Painter::IsReady(const std::vector<std::shared_ptr<const Texture>>& textures) const {
    return std::ranges::all_of(textures, [this](const auto& texture) {
        return !texture || texture->file.empty() || cache_.Holds(texture->file);
    });
}

std::size_t Painter::UploadedBytes() const {
    return cache_.Bytes();
}

std::vector<std::string> Painter::WaitUntilDecodersAreStill(const std::vector<std::string>& held) const {
    return decoders_.WaitUntilStill(held);
}

bool Painter::WaitUntilAFrameWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const {
    return decoders_.WaitUntilAFrameWaitsOnlyFor(file, stop);
}

void Painter::Draw(const DrawList& list, const SDL_Rect& viewport) {
    cache_.BeginFrame();
    const std::size_t first = UploadShown(list);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    SDL_RenderClear(renderer_.get());
    for (std::size_t at = first; at < list.size(); ++at) {
        Draw(list[at], Vec2{viewport.w, viewport.h} * Vec2{1 / kScreenSize.x, 1 / kScreenSize.y});
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    cache_.EndFrame();
    scheduler_.AskAgainWhenRoom();
    if constexpr (kChecksInvariants) CheckInvariants();
}

void Painter::CheckInvariants() const {
    if (!due_.empty()) throw std::logic_error("The painter breaks its rule: no file is due after a frame");
    cache_.CheckInvariants();
    scheduler_.CheckInvariants();
}

void Painter::Draw(const Batch& batch, Vec2 pixelsPerUnit) {
    const Rect clip = batch.clip.Intersection(kScreenRect);
    const Vec2 low = ToPixels(clip.min, pixelsPerUnit);
    const Vec2 high = ToPixels(clip.max, pixelsPerUnit);
    const SDL_Rect scissor{Rounded(low.x), Rounded(high.y), Rounded(high.x) - Rounded(low.x),
                           Rounded(low.y) - Rounded(high.y)};
    if (batch.indices.empty() || scissor.w <= 0 || scissor.h <= 0) return;
    const TextureCache::Upload* upload = batch.texture ? cache_.Find(*batch.texture) : nullptr;
    SDL_Texture* texture = upload ? upload->texture.get() : nullptr;
    if (batch.texture && texture == nullptr) return;
    const Vec2 uvScale = texture != nullptr ? upload->UvScale() : Vec2{1, 1};

    vertices_.clear();
    for (const auto& [position, color, uv] : batch.vertices) {
        const Vec2 point = ToPixels(position, pixelsPerUnit);
        // SDL refuses the whole batch over a texture point that has rounded out of range.
        vertices_.push_back(
            {{point.x, point.y},
             {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
             {std::clamp(uv.x, 0.0F, 1.0F) * uvScale.x, std::clamp(uv.y, 0.0F, 1.0F) * uvScale.y}});
    }
    SDL_RenderSetClipRect(renderer_.get(), &scissor);
    SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
}

// From the top down, so that a batch that covers the screen is known before what lies under it is decoded.
// The pictures of the batches above it are decoded meanwhile, several at a time, and each is uploaded as soon
// as it is decoded, so that few decoded pictures wait at a time.
std::size_t Painter::UploadShown(const DrawList& list) {
    scheduler_.ForgetAbandoned();
    // What has been decoded meanwhile is taken in once this frame's own uploads are marked, so that making
    // room for it spares them; the frame waits for none of it that it does not draw.
    std::size_t first = 0;
    for (std::size_t at = list.size(); at-- > 0;) {
        const Batch& batch = list[at];
        if (!IsShown(batch)) continue;
        if (const Texture* texture = batch.texture.get(); texture != nullptr) {
            if (TextureCache::Upload* upload = cache_.Find(*texture)) {
                cache_.Touch(*upload);
            } else if (due_.insert(texture->file).second) {
                decoders_.Want(texture->file, true);
            }
        }
        if (CoversScreen(batch)) {
            first = at;
            break;
        }
    }
    Receive(false);
    while (!due_.empty()) Receive(true);
    // Beyond this frame, what was asked for ahead is let go of last, the newest last of all: it is wanted
    // soon. Before it goes what a cover hides, which shows again when the cover goes; and before that, all
    // else.
    for (std::size_t at = 0; at < first; ++at) {
        const Batch& batch = list[at];
        if (TextureCache::Upload* upload =
                batch.texture && IsShown(batch) ? cache_.Find(*batch.texture) : nullptr)
            cache_.KeepLonger(*upload);
    }
    cache_.KeepAheadLongest();
    return first;
}

bool Painter::CoversScreen(const Batch& batch) {
    if (batch.clip.Intersection(kScreenRect) != kScreenRect) return false;
    bool hasCover = false;
    for (std::size_t at = 0; at + 4 <= batch.vertices.size() && !hasCover; at += 4) {
        hasCover = QuadCoversScreen(batch, at);
    }
    if (!hasCover || !batch.texture) return hasCover;
    // A picture seen before needs no waiting for, to know that it hides nothing.
    if (translucentFiles_.contains(batch.texture->file)) return false;
    // Only its picture can tell now.
    while (due_.contains(batch.texture->file)) Receive(true);
    const TextureCache::Upload* upload = cache_.Find(*batch.texture);
    return upload != nullptr && upload->texture && upload->isOpaque;
}

void Painter::Receive(bool wait) {
    std::vector<Decoders::Picture> pictures = decoders_.Take(wait);
    // Nothing is on its way that could answer.
    if (wait && pictures.empty()) due_.clear();
    for (Decoders::Picture& picture : pictures) Receive(std::move(picture));
}

void Painter::Receive(Decoders::Picture picture) {
    const bool isDue = due_.erase(picture.file) > 0;
    std::int64_t askedAt = 0;
    if (isDue) {
        scheduler_.Drop(picture.file);
    } else if (!picture.pixels) {
        // Asked for ahead: a frame that draws it will find out.
        scheduler_.Drop(picture.file);
        return;
    } else if (const std::optional<std::int64_t> admitted =
                   scheduler_.Admit(picture.file, picture.pixels->rgba.size())) {
        askedAt = *admitted;
    } else {
        return;
    }
    if (!picture.pixels) {
        // Drawn around, as if it were not there.
        cache_.KeepMissing(picture.file);
        if (!reportedFiles_.insert(picture.file).second) return;
        if (picture.failure) {
            Log::Error("The picture {} cannot be read: {}", picture.file, *picture.failure);
        } else {
            Log::Error("The picture {} is {}", picture.file, picture.isMissing ? "missing" : "damaged");
        }
        return;
    }
    if (!picture.isOpaque) translucentFiles_.insert(picture.file);
    TextureCache::Upload& upload = cache_.Store(picture.file, *picture.pixels, picture.isOpaque);
    if (isDue) return cache_.Touch(upload);
    // Not let go in this frame, nor counted as drawn.
    cache_.KeepThroughFrame(upload);
    cache_.MarkAhead(upload, askedAt);
}

}  // namespace Engine
