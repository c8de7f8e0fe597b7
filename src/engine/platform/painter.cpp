#include "engine/platform/painter.h"

#include <malloc.h>

#include <algorithm>

namespace Engine {
namespace {

constexpr int kMaxPictureSide = 16384;
/// A frame rarely brings in more than a dozen pictures, and most of them are small.
constexpr unsigned kMostDecoders = 4;
/// Of the uploads that would be let go of last, those smaller than this are kept over larger ones, up to the
/// second amount in all.
constexpr std::size_t kSmallPicture = std::size_t{1} << 20;
constexpr std::size_t kSparedSmallBytes = std::size_t{4} << 20;
/// A picture about as large as the screen, of which a scene has few, and a frame uploads one at a time.
constexpr std::size_t kLargePicture = std::size_t{4} << 20;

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

/// Whether a texture of the first size can hold a picture of the second without wasting more than it holds.
bool Holds(SDL_Point room, SDL_Point size) {
    return room.x >= size.x && room.y >= size.y &&
           std::int64_t{room.x} * room.y <= std::int64_t{2} * size.x * size.y;
}

bool IsAbandoned(const std::vector<std::weak_ptr<const Texture>>& textures) {
    return std::ranges::all_of(textures, [](const auto& texture) { return texture.expired(); });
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

struct Painter::Upload {
    ~Upload() { Forget(); }

    std::size_t Bytes() const { return texture ? std::size_t{4} * room.x * room.y : 0; }
    /// Of the texture that the picture fills.
    Vec2 UvScale() const {
        return {static_cast<float>(width) / static_cast<float>(room.x),
                static_cast<float>(height) / static_cast<float>(room.y)};
    }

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

    /// Of a picture file; empty for pixels made at run time.
    std::string file;
    /// For pixels made at run time: the texture that owns this, which lets go of it when it goes.
    const Texture* owner = nullptr;
    std::weak_ptr<Uploads> uploads;
    /// In `uploads`, while it holds a texture.
    std::optional<std::list<Upload*>::iterator> place;
    std::int64_t drawnInFrame = 0;
    /// Uploaded ahead, and not drawn since.
    bool isAhead = false;
    /// When it was last asked for ahead, counted in asks.
    std::int64_t askedAt = 0;
    OwnedTexture texture;
    bool isOpaque = false;
    /// Of the picture.
    int width = 0;
    int height = 0;
    /// Of the texture, which may be larger: then the picture fills its top left corner.
    SDL_Point room{};
};

struct Painter::PixelUpload : Texture::Upload {
    ~PixelUpload() override {
        // A renderer takes its textures with it.
        if (renderer.expired()) std::ignore = upload.texture.release();
    }

    Painter::Upload upload;
    std::weak_ptr<SDL_Renderer> renderer;
    std::optional<int> revision;
};

Painter::Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets,
                 std::size_t textureBudget)
    : assets_(assets),
      textureBudget_(textureBudget),
      renderer_(Sdl::Require(SDL_CreateRenderer(&window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE),
                             "cannot draw"),
                SDL_DestroyRenderer),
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

void Painter::Prepare(const std::vector<std::shared_ptr<const Texture>>& textures) {
    std::vector<std::string> asked;
    for (const auto& texture : textures) {
        if (!texture || texture->file.empty()) continue;
        const std::int64_t askedAt = ++asks_;
        if (const auto found = files_.find(texture->file); found != files_.end()) {
            // Kept from being let go before it is drawn.
            if (found->second->texture) MarkAhead(*found->second, askedAt);
            continue;
        }
        Wanted& wanted = wanted_[texture->file];
        if (auto deferred = deferred_.extract(texture->file)) wanted = std::move(deferred.mapped().wanted);
        wanted.textures.push_back(texture);
        wanted.askedAt = askedAt;
        asked.push_back(texture->file);
    }
    decoders_.Want(asked, false);
    // The frames may be far apart, or not drawn at all while the window is hidden.
    Receive(false);
}

void Painter::ForgetAbandoned() {
    std::erase_if(wanted_, [this](const auto& entry) {
        const bool isAbandoned = IsAbandoned(entry.second.textures);
        if (isAbandoned) decoders_.Forget(entry.first);
        return isAbandoned;
    });
    // One that a frame has drawn meanwhile is uploaded.
    std::erase_if(deferred_, [this](const auto& entry) {
        return files_.contains(entry.first) || IsAbandoned(entry.second.wanted.textures);
    });
}

void Painter::AskAgainWhenRoom() {
    ForgetAbandoned();
    // As the decoders take those asked for ahead: one at a time, and only while no other is on its way.
    if (deferred_.empty() || !wanted_.empty() || decoders_.IsBusy()) return;
    auto newest = deferred_.end();
    for (auto at = deferred_.begin(); at != deferred_.end(); ++at) {
        const bool fits = aheadBytes_ + at->second.bytes <= AheadBudget();
        if (fits && (newest == deferred_.end() || at->second.wanted.askedAt > newest->second.wanted.askedAt))
            newest = at;
    }
    if (newest == deferred_.end()) return;
    auto again = deferred_.extract(newest);
    decoders_.Want(again.key(), false);
    wanted_.emplace(again.key(), std::move(again.mapped().wanted));
}

bool Painter::IsPreparing() const {
    return !wanted_.empty() || decoders_.IsBusy();
}

bool Painter::IsReady(const std::vector<std::shared_ptr<const Texture>>& textures) const {
    return std::ranges::all_of(textures, [this](const auto& texture) {
        return !texture || texture->file.empty() || files_.contains(texture->file);
    });
}

void Painter::WaitUntilDecodersAreStill() const {
    decoders_.WaitUntilStill();
}

bool Painter::WaitUntilAFrameWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const {
    return decoders_.WaitUntilAFrameWaitsOnlyFor(file, stop);
}

std::size_t Painter::UploadedBytes() const {
    return uploads_->bytes + spareBytes_;
}

void Painter::Draw(const DrawList& list, const SDL_Rect& viewport) {
    ++frame_;
    hasFilledInFrame_ = false;
    const std::size_t first = UploadShown(list);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    SDL_RenderClear(renderer_.get());
    for (std::size_t at = first; at < list.size(); ++at) {
        Draw(list[at], Vec2{viewport.w, viewport.h} * Vec2{1 / kScreenSize.x, 1 / kScreenSize.y});
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    MakeRoom(0);
    AskAgainWhenRoom();
    KeepSpareReady();
}

void Painter::Draw(const Batch& batch, Vec2 pixelsPerUnit) {
    const Rect clip = batch.clip.Intersection(kScreenRect);
    const Vec2 low = ToPixels(clip.min, pixelsPerUnit);
    const Vec2 high = ToPixels(clip.max, pixelsPerUnit);
    const SDL_Rect scissor{Rounded(low.x), Rounded(high.y), Rounded(high.x) - Rounded(low.x),
                           Rounded(low.y) - Rounded(high.y)};
    if (batch.indices.empty() || scissor.w <= 0 || scissor.h <= 0) return;
    const Upload* upload = batch.texture ? Find(*batch.texture) : nullptr;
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

Painter::Upload* Painter::Find(const Texture& texture) {
    if (texture.file.empty()) return &UploadOf(texture).upload;
    const auto found = files_.find(texture.file);
    return found == files_.end() ? nullptr : found->second.get();
}

Painter::PixelUpload& Painter::UploadOf(const Texture& texture) {
    auto* upload = dynamic_cast<PixelUpload*>(texture.upload.get());
    if (upload == nullptr || upload->renderer.lock() != renderer_) {
        auto fresh = std::make_unique<PixelUpload>();
        fresh->upload.owner = &texture;
        fresh->upload.uploads = uploads_;
        fresh->renderer = renderer_;
        upload = fresh.get();
        texture.upload = std::move(fresh);
    }
    if (upload->revision != texture.revision) {
        upload->revision = texture.revision;
        Fill(upload->upload, texture.pixels, {});
    }
    return *upload;
}

// From the top down, so that a batch that covers the screen is known before what lies under it is decoded.
// The pictures of the batches above it are decoded meanwhile, several at a time, and each is uploaded as soon
// as it is decoded, so that few decoded pictures wait at a time.
std::size_t Painter::UploadShown(const DrawList& list) {
    ForgetAbandoned();
    // What has been decoded meanwhile is taken in once this frame's own uploads are marked, so that making
    // room for it spares them; the frame waits for none of it that it does not draw.
    std::size_t first = 0;
    for (std::size_t at = list.size(); at-- > 0;) {
        const Batch& batch = list[at];
        if (!IsShown(batch)) continue;
        if (const Texture* texture = batch.texture.get(); texture != nullptr) {
            if (Upload* upload = Find(*texture)) {
                Touch(*upload);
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
        if (Upload* upload = batch.texture && IsShown(batch) ? Find(*batch.texture) : nullptr)
            KeepLonger(*upload);
    }
    std::erase_if(ahead_, [this](const std::string& file) {
        const auto found = files_.find(file);
        if (found == files_.end() || !found->second->isAhead) return true;
        KeepLonger(*found->second);
        return false;
    });
    return first;
}

void Painter::KeepLonger(Upload& upload) {
    if (upload.place) uploads_->recent.splice(uploads_->recent.begin(), uploads_->recent, *upload.place);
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
    const Upload* upload = Find(*batch.texture);
    return upload != nullptr && upload->texture && upload->isOpaque;
}

void Painter::Receive(bool wait) {
    std::vector<Decoders::Picture> pictures = decoders_.Take(wait);
    // Nothing is on its way that could answer.
    if (wait && pictures.empty()) due_.clear();
    for (Decoders::Picture& picture : pictures) Receive(std::move(picture));
}

void Painter::Receive(Decoders::Picture picture) {
    auto wanted = wanted_.extract(picture.file);
    const bool isDue = due_.erase(picture.file) > 0;
    std::int64_t askedAt = 0;
    if (!isDue) {
        // Asked for ahead: kept only while somebody may still draw it, and within the budget.
        const bool isAlive = !wanted.empty() && !IsAbandoned(wanted.mapped().textures);
        if (!isAlive || !picture.pixels) return;
        askedAt = wanted.mapped().askedAt;
        // Those asked for ahead take up to three quarters of the budget between them, beside what the frames
        // show; one that finds no room lets go of those asked for before it.
        const std::size_t bytes = picture.pixels->rgba.size();
        while (aheadBytes_ + bytes > AheadBudget() && LetGoOfAheadAskedBefore(askedAt)) {
        }
        if (aheadBytes_ + bytes > AheadBudget()) {
            deferred_.insert_or_assign(picture.file, Deferred{std::move(wanted.mapped()), bytes});
            return;
        }
    }
    // Before it is uploaded, so that the uploads go over the budget by no more than what frames draw.
    Spare spare;
    if (picture.pixels)
        spare = MakeRoom(picture.pixels->rgba.size(), {picture.pixels->width, picture.pixels->height});
    auto& upload = files_[picture.file];
    if (!upload) {
        upload = std::make_unique<Upload>();
        upload->file = picture.file;
        upload->uploads = uploads_;
    }
    if (!picture.pixels) {
        // Drawn around, as if it were not there.
        if (!reportedFiles_.insert(picture.file).second) return;
        if (picture.failure) {
            Log::Error("The picture {} cannot be read: {}", picture.file, *picture.failure);
        } else {
            Log::Error("The picture {} is {}", picture.file, picture.isMissing ? "missing" : "damaged");
        }
        return;
    }
    upload->isOpaque = picture.isOpaque;
    if (!picture.isOpaque) translucentFiles_.insert(picture.file);
    if (picture.pixels->rgba.size() >= kLargePicture)
        usualSize_ = {picture.pixels->width, picture.pixels->height};
    Fill(*upload, *picture.pixels, std::move(spare));
    if (isDue) return Touch(*upload);
    // Not let go in this frame, nor counted as drawn.
    upload->drawnInFrame = frame_;
    MarkAhead(*upload, askedAt);
}

void Painter::MarkAhead(Upload& upload, std::int64_t askedAt) {
    if (!std::exchange(upload.isAhead, true)) aheadBytes_ += upload.Bytes();
    upload.askedAt = askedAt;
    // In the order they were asked for, which the next frame keeps them in.
    std::erase(ahead_, upload.file);
    const auto later = std::ranges::find_if(ahead_, [&](const std::string& file) {
        const auto found = files_.find(file);
        return found != files_.end() && found->second->askedAt > askedAt;
    });
    ahead_.insert(later, upload.file);
    KeepLonger(upload);
}

bool Painter::LetGoOfAheadAskedBefore(std::int64_t askedAt) {
    while (!ahead_.empty()) {
        const auto found = files_.find(ahead_.front());
        if (found == files_.end() || !found->second->isAhead) {
            ahead_.pop_front();
            continue;
        }
        if (found->second->askedAt >= askedAt) return false;
        ahead_.pop_front();
        LetGo(*found->second);
        return true;
    }
    return false;
}

void Painter::Touch(Upload& upload) {
    upload.drawnInFrame = frame_;
    if (std::exchange(upload.isAhead, false)) aheadBytes_ -= upload.Bytes();
    if (upload.place) uploads_->recent.splice(uploads_->recent.begin(), uploads_->recent, *upload.place);
}

Painter::Spare Painter::MakeRoom(std::size_t coming, SDL_Point size) {
    Spare fill = coming > 0 ? TakeSpare(size) : Spare{};
    const auto fits = [&] { return uploads_->bytes + spareBytes_ + coming <= textureBudget_; };
    // The spares show nothing, and go first; but a large one is kept for a large picture, whose texture it
    // would save making, while a small one can make room from the uploads.
    const bool isLarge = coming == 0 || coming >= kSmallPicture;
    const auto dropSpares = [&](bool large) {
        for (auto at = spares_.begin(); !fits() && at != spares_.end();) {
            if (!large && at->Bytes() >= kSmallPicture) {
                ++at;
                continue;
            }
            spareBytes_ -= at->Bytes();
            at = spares_.erase(at);
        }
    };
    dropSpares(isLarge);
    if (fits()) return fill;
    auto& recent = uploads_->recent;
    // A large picture lets go first of one whose texture can hold it, to fill that, if it is among the oldest
    // and not wanted soon.
    std::size_t oldBytes = 0;
    for (auto at = recent.rbegin(); !fill.texture && coming >= kLargePicture && at != recent.rend(); ++at) {
        Upload& old = **at;
        if (old.drawnInFrame == frame_) continue;
        oldBytes += old.Bytes();
        if (oldBytes > 2 * coming) break;
        if (!old.isAhead && old.owner == nullptr && old.texture && Holds(old.room, size)) {
            LetGo(old);
            fill = TakeSpare(size);
            break;
        }
    }
    // The small pictures that would be let go of last, such as the parts of a page under a cover, are drawn
    // again soon and free little: they go only once nothing larger can.
    std::set<const Upload*> spared;
    std::size_t sparedBytes = 0;
    for (const Upload* upload : recent) {
        if (upload->Bytes() >= kSmallPicture) continue;
        if (sparedBytes + upload->Bytes() > kSparedSmallBytes) break;
        sparedBytes += upload->Bytes();
        spared.insert(upload);
    }
    for (const bool spares : {true, false}) {
        // Letting go of one takes it out of the list, and leaves `kept` where it was.
        auto kept = recent.end();
        while (!fits() && kept != recent.begin()) {
            Upload& oldest = **std::prev(kept);
            if (oldest.drawnInFrame == frame_ || (spares && spared.contains(&oldest))) {
                --kept;
                continue;
            }
            const std::size_t spares = spares_.size();
            LetGo(oldest);
            if (!fill.texture && coming > 0) fill = TakeSpare(size);
            // What is let go of here is let go of to make room.
            if (spares_.size() > spares) {
                spareBytes_ -= spares_.back().Bytes();
                spares_.pop_back();
            }
        }
    }
    dropSpares(true);
    return fill;
}

Painter::Spare Painter::TakeSpare(SDL_Point size) {
    // The smallest that holds it.
    auto found = spares_.end();
    for (auto at = spares_.begin(); at != spares_.end(); ++at) {
        if (Holds(at->size, size) && (found == spares_.end() || at->Bytes() < found->Bytes())) found = at;
    }
    if (found == spares_.end()) return {};
    Spare spare = std::move(*found);
    spareBytes_ -= spare.Bytes();
    spares_.erase(found);
    return spare;
}

void Painter::KeepSpareReady() {
    const std::size_t bytes = std::size_t{4} * usualSize_.x * usualSize_.y;
    const auto isUsual = [&](const Spare& spare) {
        return spare.size.x == usualSize_.x && spare.size.y == usualSize_.y;
    };
    if (hasFilledInFrame_ || bytes == 0 || std::ranges::any_of(spares_, isUsual)) return;
    // Those of another size wait for a picture that may never come.
    for (const Spare& spare : spares_) spareBytes_ -= spare.Bytes();
    spares_.clear();
    if (uploads_->bytes + bytes > textureBudget_) return;
    if (OwnedTexture texture = MakeTexture(usualSize_)) {
        spares_.push_back({std::move(texture), usualSize_});
        spareBytes_ += bytes;
    }
}

void Painter::LetGo(Upload& upload) {
    if (std::exchange(upload.isAhead, false)) aheadBytes_ -= upload.Bytes();
    // A texture lets go of its own, so that the next draw finds it new.
    if (upload.owner != nullptr) {
        upload.owner->upload.reset();
        return;
    }
    if (upload.texture) {
        upload.Forget();
        spares_.push_back({std::move(upload.texture), upload.room});
        spareBytes_ += spares_.back().Bytes();
    }
    files_.erase(upload.file);
}

Painter::OwnedTexture Painter::MakeTexture(SDL_Point size) {
    OwnedTexture texture(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y));
    if (!texture) {
        Log::Error("Cannot make a texture of {} x {}: {}", size.x, size.y, SDL_GetError());
        return texture;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void Painter::Fill(Upload& upload, const Pixels& pixels, Spare spare) {
    if (upload.width != pixels.width || upload.height != pixels.height) {
        upload.Forget();
        upload.texture.reset();
    }
    if (pixels.rgba.empty()) return;
    hasFilledInFrame_ = true;
    const SDL_Point size{pixels.width, pixels.height};
    if (!upload.texture) {
        if (!spare.texture) spare = {MakeTexture(size), size};
        if (!spare.texture) return;
        upload.width = size.x;
        upload.height = size.y;
        upload.room = spare.size;
        upload.texture = std::move(spare.texture);
        upload.Remember();
    }
    const SDL_Rect area{0, 0, size.x, size.y};
    SDL_UpdateTexture(upload.texture.get(), &area, pixels.rgba.data(), size.x * 4);
    // Drawn smoothly, the picture's last column and row blend with what lies beyond them, as at the edge of a
    // texture of its own size they would blend with themselves.
    std::vector<std::uint8_t> edge;
    if (size.x < upload.room.x) {
        edge.resize(std::size_t{4} * size.y);
        for (std::size_t row = 0; row < static_cast<std::size_t>(size.y); ++row) {
            const std::size_t last = (row + 1) * static_cast<std::size_t>(size.x) - 1;
            std::copy_n(pixels.rgba.begin() + static_cast<std::ptrdiff_t>(4 * last), 4,
                        edge.begin() + static_cast<std::ptrdiff_t>(4 * row));
        }
        const SDL_Rect column{size.x, 0, 1, size.y};
        SDL_UpdateTexture(upload.texture.get(), &column, edge.data(), 4);
    }
    if (size.y < upload.room.y) {
        edge.assign(pixels.rgba.end() - static_cast<std::ptrdiff_t>(4 * size.x), pixels.rgba.end());
        if (size.x < upload.room.x) edge.insert(edge.end(), pixels.rgba.end() - 4, pixels.rgba.end());
        const SDL_Rect row{0, size.y, static_cast<int>(edge.size() / 4), 1};
        SDL_UpdateTexture(upload.texture.get(), &row, edge.data(), row.w * 4);
    }
    if (upload.file.empty()) upload.isOpaque = Decoders::IsOpaque(pixels);
}

}  // namespace Engine
