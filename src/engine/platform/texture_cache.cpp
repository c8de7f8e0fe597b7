#include "engine/platform/texture_cache.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/decoders.h"

namespace Engine {
namespace {

/// Of the uploads that would be let go of last, those smaller than this are kept over larger ones, up to the
/// second amount in all.
constexpr std::size_t kSmallPicture = std::size_t{1} << 20;
constexpr std::size_t kSparedSmallBytes = std::size_t{4} << 20;
/// A picture about as large as the screen, of which a scene has few, and a frame uploads one at a time.
constexpr std::size_t kLargePicture = std::size_t{4} << 20;

/// Whether a texture of the first size can hold a picture of the second without wasting more than it holds.
bool CanHold(SDL_Point room, SDL_Point size) {
    return room.x >= size.x && room.y >= size.y &&
           std::int64_t{room.x} * room.y <= std::int64_t{2} * size.x * size.y;
}

void Require(bool holds, const char* invariant) {
    if (!holds) throw std::logic_error(fmt::format("The texture cache breaks its rule: {}", invariant));
}

}  // namespace

/// The uploads, from the one to keep longest to the one to let go of first; each takes itself out when it
/// goes. Shared with the uploads of pixels made at run time, which their textures own.
struct TextureCache::Order {
    std::list<Upload*> uploads;
    std::size_t bytes = 0;
};

void TextureCache::Upload::Remember() {
    const auto all = order.lock();
    if (!all || place) return;
    all->uploads.push_front(this);
    place = all->uploads.begin();
    all->bytes += Bytes();
}

void TextureCache::Upload::Forget() {
    const auto all = order.lock();
    if (!all || !place) return;
    all->uploads.erase(*std::exchange(place, std::nullopt));
    all->bytes -= Bytes();
}

struct TextureCache::PixelUpload : Texture::Upload {
    ~PixelUpload() override {
        // A renderer takes its textures with it.
        if (renderer.expired()) std::ignore = upload.texture.release();
    }

    TextureCache::Upload upload;
    std::weak_ptr<SDL_Renderer> renderer;
    std::optional<int> revision;
};

TextureCache::TextureCache(std::shared_ptr<SDL_Renderer> renderer, std::size_t budget)
    : renderer_(std::move(renderer)), budget_(budget), order_(std::make_shared<Order>()) {}

TextureCache::~TextureCache() = default;

std::size_t TextureCache::Bytes() const {
    return order_->bytes + spareBytes_;
}

void TextureCache::BeginFrame() {
    ++frame_;
    hasFilledInFrame_ = false;
}

void TextureCache::EndFrame() {
    MakeRoom(0);
    KeepSpareReady();
}

TextureCache::Upload* TextureCache::Find(const Texture& texture) {
    if (texture.file.empty()) return &UploadOf(texture).upload;
    const auto found = files_.find(texture.file);
    return found == files_.end() ? nullptr : found->second.get();
}

TextureCache::PixelUpload& TextureCache::UploadOf(const Texture& texture) {
    auto* upload = dynamic_cast<PixelUpload*>(texture.upload.get());
    if (upload == nullptr || upload->renderer.lock() != renderer_) {
        auto fresh = std::make_unique<PixelUpload>();
        fresh->upload.owner = &texture;
        fresh->upload.order = order_;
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

void TextureCache::KeepMissing(const std::string& file) {
    auto& upload = files_[file];
    if (upload) return;
    upload = std::make_unique<Upload>();
    upload->file = file;
    upload->order = order_;
}

TextureCache::Upload& TextureCache::Store(const std::string& file, const Pixels& pixels, bool isOpaque) {
    // Before it is uploaded, so that the uploads go over the budget by no more than what frames draw.
    Spare spare = MakeRoom(pixels.rgba.size(), {pixels.width, pixels.height});
    KeepMissing(file);
    Upload& upload = *files_[file];
    upload.isOpaque = isOpaque;
    if (pixels.rgba.size() >= kLargePicture) usualSize_ = {pixels.width, pixels.height};
    Fill(upload, pixels, std::move(spare));
    return upload;
}

void TextureCache::Touch(Upload& upload) {
    upload.drawnInFrame = frame_;
    if (std::exchange(upload.isAhead, false)) aheadBytes_ -= upload.Bytes();
    KeepLonger(upload);
}

void TextureCache::KeepLonger(Upload& upload) {
    if (upload.place) order_->uploads.splice(order_->uploads.begin(), order_->uploads, *upload.place);
}

void TextureCache::MarkAhead(Upload& upload, std::int64_t askedAt) {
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

void TextureCache::KeepAheadLongest() {
    std::erase_if(ahead_, [this](const std::string& file) {
        const auto found = files_.find(file);
        if (found == files_.end() || !found->second->isAhead) return true;
        KeepLonger(*found->second);
        return false;
    });
}

bool TextureCache::LetGoOfAheadAskedBefore(std::int64_t askedAt) {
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

bool TextureCache::Fits(std::size_t coming) const {
    return order_->bytes + spareBytes_ + coming <= budget_;
}

TextureCache::Spare TextureCache::MakeRoom(std::size_t coming, SDL_Point size) {
    Spare fill = coming > 0 ? TakeSpare(size) : Spare{};
    // The spares show nothing, and go first; but a large one is kept for a large picture, whose texture it
    // would save making, while a small one can make room from the uploads.
    DropSpares(coming, coming > 0 && coming < kSmallPicture);
    if (Fits(coming)) return fill;
    if (!fill.texture && coming >= kLargePicture) fill = LetGoOfOneToFill(coming, size);
    LetGoOfOldest(coming, size, fill);
    DropSpares(coming, false);
    return fill;
}

void TextureCache::DropSpares(std::size_t coming, bool keepsLargeOnes) {
    for (auto at = spares_.begin(); !Fits(coming) && at != spares_.end();) {
        if (keepsLargeOnes && at->Bytes() >= kSmallPicture) {
            ++at;
            continue;
        }
        spareBytes_ -= at->Bytes();
        at = spares_.erase(at);
    }
}

TextureCache::Spare TextureCache::LetGoOfOneToFill(std::size_t coming, SDL_Point size) {
    std::size_t oldBytes = 0;
    for (auto at = order_->uploads.rbegin(); at != order_->uploads.rend(); ++at) {
        Upload& old = **at;
        if (old.drawnInFrame == frame_) continue;
        oldBytes += old.Bytes();
        if (oldBytes > 2 * coming) break;
        if (!old.isAhead && old.owner == nullptr && old.texture && CanHold(old.room, size)) {
            LetGo(old);
            return TakeSpare(size);
        }
    }
    return {};
}

void TextureCache::LetGoOfOldest(std::size_t coming, SDL_Point size, Spare& fill) {
    auto& uploads = order_->uploads;
    // The small pictures that would be let go of last, such as the parts of a page under a cover, are drawn
    // again soon and free little: they go only once nothing larger can.
    std::set<const Upload*> keptSmall;
    std::size_t keptSmallBytes = 0;
    for (const Upload* upload : uploads) {
        if (upload->Bytes() >= kSmallPicture) continue;
        if (keptSmallBytes + upload->Bytes() > kSparedSmallBytes) break;
        keptSmallBytes += upload->Bytes();
        keptSmall.insert(upload);
    }
    for (const bool keepsSmallOnes : {true, false}) {
        // Letting go of one takes it out of the list, and leaves `kept` where it was.
        auto kept = uploads.end();
        while (!Fits(coming) && kept != uploads.begin()) {
            Upload& oldest = **std::prev(kept);
            if (oldest.drawnInFrame == frame_ || (keepsSmallOnes && keptSmall.contains(&oldest))) {
                --kept;
                continue;
            }
            const std::size_t sparesBefore = spares_.size();
            LetGo(oldest);
            if (!fill.texture && coming > 0) fill = TakeSpare(size);
            // What is let go of here is let go of to make room.
            if (spares_.size() > sparesBefore) {
                spareBytes_ -= spares_.back().Bytes();
                spares_.pop_back();
            }
        }
    }
}

TextureCache::Spare TextureCache::TakeSpare(SDL_Point size) {
    // The smallest that holds it.
    auto found = spares_.end();
    for (auto at = spares_.begin(); at != spares_.end(); ++at) {
        if (CanHold(at->size, size) && (found == spares_.end() || at->Bytes() < found->Bytes())) found = at;
    }
    if (found == spares_.end()) return {};
    Spare spare = std::move(*found);
    spareBytes_ -= spare.Bytes();
    spares_.erase(found);
    return spare;
}

void TextureCache::KeepSpareReady() {
    const std::size_t bytes = std::size_t{4} * usualSize_.x * usualSize_.y;
    const auto isUsual = [&](const Spare& spare) {
        return spare.size.x == usualSize_.x && spare.size.y == usualSize_.y;
    };
    if (hasFilledInFrame_ || bytes == 0 || std::ranges::any_of(spares_, isUsual)) return;
    // Those of another size wait for a picture that may never come.
    DropAllSpares();
    if (order_->bytes + bytes > budget_) return;
    if (OwnedTexture texture = MakeTexture(usualSize_)) {
        spares_.push_back({std::move(texture), usualSize_});
        spareBytes_ += bytes;
    }
}

void TextureCache::DropAllSpares() {
    spares_.clear();
    spareBytes_ = 0;
}

void TextureCache::LetGo(Upload& upload) {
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

TextureCache::OwnedTexture TextureCache::MakeTexture(SDL_Point size) {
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

void TextureCache::Fill(Upload& upload, const Pixels& pixels, Spare spare) {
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

void TextureCache::CheckInvariants() const {
    std::size_t uploadBytes = 0;
    bool isAllOfThisFrame = true;
    for (const Upload* upload : order_->uploads) {
        Require(upload->texture != nullptr, "an upload in the order has a texture");
        uploadBytes += upload->Bytes();
        isAllOfThisFrame = isAllOfThisFrame && upload->drawnInFrame == frame_;
    }
    Require(uploadBytes == order_->bytes, "the bytes of the uploads are those of the uploads in the order");
    std::size_t spareBytes = 0;
    for (const Spare& spare : spares_) spareBytes += spare.Bytes();
    Require(spareBytes == spareBytes_, "the bytes of the spares are theirs");
    std::size_t aheadBytes = 0;
    for (const auto& [file, upload] : files_) {
        Require(upload->texture || !upload->place, "an upload without a texture is not in the order");
        Require(upload->texture || !upload->isAhead, "an upload without a texture is not ahead");
        if (!upload->isAhead) continue;
        aheadBytes += upload->Bytes();
        Require(std::ranges::find(ahead_, file) != ahead_.end(),
                "an upload ahead is in the list of those ahead");
    }
    Require(aheadBytes == aheadBytes_, "the bytes ahead are those of the uploads marked ahead");
    Require(Fits(0) || (spares_.empty() && isAllOfThisFrame),
            "the textures fit in the budget, but for those that the frame draws");
}

}  // namespace Engine
