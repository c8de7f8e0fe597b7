// The textures that the painter keeps, within a budget of bytes. Only for this folder's source files.
//
// An upload is the texture of a picture file, kept by its file whichever texture draws it, or the texture of
// pixels made at run time, kept by the texture that owns them. The uploads stand in one order, from the one
// to keep longest to the one to let go of first, and room is made from its end: the uploads drawn longest ago
// go first, then what an opaque cover hides, then what was asked for ahead and not drawn since, the latest
// asked last of all; those drawn in the frame being drawn never go. Of those that would go last, the small
// ones go only once nothing larger can. A file that cannot be had is kept too, without a texture, so that it
// is neither read nor reported again.
//
// A texture let go of waits as a spare while the budget has room for it, and a frame that fills no texture
// makes one the size of the last large picture, for a picture of its size to fill: on some renderers making
// a texture as large as the screen costs more than decoding the picture.
//
// Invariants, which `CheckInvariants` checks:
// - `Bytes()` is the sum of the bytes of the uploads in the order, which are those with a texture, and of
//   the spares;
// - `AheadBytes()` is the sum of the bytes of the uploads marked ahead, each of which has a texture and is
//   in the list of those uploaded ahead;
// - an upload of a file without a texture counts no bytes;
// - after a frame, the uploads and spares fit in the budget, or there is no spare and every upload left was
//   drawn in that frame.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/draw.h"
#include "engine/platform/sdl.h"

namespace Engine {

class TextureCache {
public:
    using OwnedTexture = Sdl::Owned<SDL_Texture, SDL_DestroyTexture>;
    struct Order;

    struct Upload {
        ~Upload() { Forget(); }

        std::size_t Bytes() const { return texture ? std::size_t{4} * room.x * room.y : 0; }
        /// Of the texture that the picture fills.
        Vec2 UvScale() const {
            return {static_cast<float>(width) / static_cast<float>(room.x),
                    static_cast<float>(height) / static_cast<float>(room.y)};
        }
        /// Puts it at the front of the order, and counts its bytes.
        void Remember();
        /// Takes it out of the order.
        void Forget();

        /// Of a picture file; empty for pixels made at run time.
        std::string file;
        /// For pixels made at run time: the texture that owns this, which lets go of it when it goes.
        const Texture* owner = nullptr;
        std::weak_ptr<Order> order;
        /// In `order`, while it holds a texture.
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

    TextureCache(std::shared_ptr<SDL_Renderer> renderer, std::size_t budget);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::size_t Budget() const { return budget_; }
    /// Of the textures kept now: the uploads and the spares.
    std::size_t Bytes() const;
    /// Of the uploads marked ahead.
    std::size_t AheadBytes() const { return aheadBytes_; }

    /// Starts a frame, whose uploads are not let go of until the next one starts.
    void BeginFrame();
    /// Makes room within the budget, and a spare ready if the frame filled no texture.
    void EndFrame();

    /// Null for a texture without a file or pixels, or whose file has not come in. Pixels made at run time
    /// are uploaded as they are found, or found changed.
    Upload* Find(const Texture& texture);
    /// Whether the file has come in, as a picture or as one that cannot be had.
    bool Holds(std::string_view file) const { return files_.contains(file); }
    /// Keeps a file that cannot be had.
    void KeepMissing(const std::string& file);
    /// Makes room for a picture and uploads it, into a texture let go of if one holds it.
    Upload& Store(const std::string& file, const Pixels& pixels, bool isOpaque);

    /// Marks it drawn in this frame, and puts it at the front.
    void Touch(Upload& upload);
    /// Puts it at the front, without marking it drawn.
    void KeepLonger(Upload& upload);
    /// Counts it as uploaded ahead until it is drawn, as asked for at that count of asks.
    void MarkAhead(Upload& upload, std::int64_t askedAt);
    /// Keeps it from being let go of in this frame, without counting it as drawn.
    void KeepThroughFrame(Upload& upload) { upload.drawnInFrame = frame_; }
    /// Puts those uploaded ahead at the front, in the order they were asked for, the latest first.
    void KeepAheadLongest();
    /// Of those uploaded ahead and not drawn since, lets go of the one asked for longest ago, if that was
    /// before `askedAt`; false if there is none.
    bool LetGoOfAheadAskedBefore(std::int64_t askedAt);

    /// Throws `std::logic_error` if one of the invariants above does not hold.
    void CheckInvariants() const;

private:
    struct PixelUpload;
    /// A texture let go of or made ahead, to be filled again with a picture that it can hold.
    struct Spare {
        OwnedTexture texture;
        SDL_Point size{};
        std::size_t Bytes() const { return std::size_t{4} * size.x * size.y; }
    };

    PixelUpload& UploadOf(const Texture& texture);
    bool Fits(std::size_t coming) const;
    /// Lets go of the spares, then of the uploads from the end of the order, until `coming` bytes fit in the
    /// budget beside them. Returns a spare that holds `size`, if there is one or it lets go of one, to be
    /// filled.
    Spare MakeRoom(std::size_t coming, SDL_Point size = {});
    /// The oldest first, until `coming` fits; with `keepsLargeOnes`, only the small ones.
    void DropSpares(std::size_t coming, bool keepsLargeOnes);
    /// For a large picture: lets go of one of the oldest uploads, which hold twice its bytes, whose texture
    /// can hold it, unless it was asked for ahead, and returns its texture.
    Spare LetGoOfOneToFill(std::size_t coming, SDL_Point size);
    /// Lets go of uploads from the end of the order, but of none drawn in this frame, and of the small ones
    /// near its front only once nothing else is left; into `fill`, the first texture that holds `size`.
    void LetGoOfOldest(std::size_t coming, SDL_Point size, Spare& fill);
    /// Takes the smallest spare that holds `size` out of the spares; without a texture if there is none.
    Spare TakeSpare(SDL_Point size);
    /// Makes a spare of the size of the last large picture, if the budget has room for it, there is no spare
    /// of that size, and this frame has filled no texture: a picture that comes later then fills it at once.
    void KeepSpareReady();
    void DropAllSpares();
    /// Null if SDL cannot make it, which is logged.
    OwnedTexture MakeTexture(SDL_Point size);
    /// Into `spare`, if it is given and the upload has no texture.
    void Fill(Upload& upload, const Pixels& pixels, Spare spare);
    /// The texture of a picture file becomes a spare; that of pixels made at run time goes.
    void LetGo(Upload& upload);

    std::shared_ptr<SDL_Renderer> renderer_;
    const std::size_t budget_;
    std::shared_ptr<Order> order_;
    /// By file.
    std::map<std::string, std::unique_ptr<Upload>, std::less<>> files_;
    /// The files of those uploaded ahead and not yet drawn, in the order they were last asked for; some may
    /// have been drawn or let go of since.
    std::deque<std::string> ahead_;
    std::size_t aheadBytes_ = 0;
    /// The oldest first. They count in the budget beside the uploads.
    std::deque<Spare> spares_;
    std::size_t spareBytes_ = 0;
    /// Of the last large picture.
    SDL_Point usualSize_{};
    /// Counts the frames.
    std::int64_t frame_ = 0;
    bool hasFilledInFrame_ = false;
};

}  // namespace Engine
