// Draws batches with SDL's renderer. Only for this folder's source files.
//
// A picture file is decoded and uploaded when it is first drawn, or before, when it is asked for ahead with
// `Prepare`. Its upload is kept by file, whichever texture draws it, until more than `kTextureBudget` is
// uploaded: then those drawn longest ago are let go, to be decoded again if they are drawn again, but the
// last few small ones only after all else. Pixels made at run time are uploaded with their texture and go
// with it, or sooner, by the same budget. A texture let go of, and one the size of the last large picture,
// made in a frame that uploads nothing, wait as spares while the budget has room, for a picture of their
// size to fill: on some renderers making a texture as large as the screen costs more than decoding it.
//
// Pictures are decoded on the painter's own threads, several at a time. A frame that needs a picture waits
// for it, so a frame is drawn the same whether or not what was asked for ahead came in time. What lies under
// a batch that covers the whole screen with opaque pixels is neither drawn nor decoded.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <set>

#include "engine/core/platform.h"
#include "engine/platform/decoders.h"
#include "engine/platform/sdl.h"

namespace Engine {

class Painter {
public:
    /// The bytes of pictures kept uploaded, beyond those of the frame being drawn.
    static constexpr std::size_t kTextureBudget = std::size_t{32} << 20;

    Painter(SDL_Window& window, Uint32 rendererFlags, const AssetFiles& assets,
            std::size_t textureBudget = kTextureBudget);
    ~Painter();

    /// Where the screen lies in the window, in device pixels: as large as fits, and centred.
    SDL_Rect Letterbox() const;
    SDL_Point OutputSize() const;

    void Present(const DrawList& list);
    Pixels Capture(const DrawList& list, int width, int height);

    /// Decodes the pictures of these textures on the painter's threads, the last asked for first, and uploads
    /// each as it comes. A picture whose textures have all gone when it is decoded is dropped. One that finds
    /// no room in three quarters of the budget beside those asked for after it that have not been drawn yet
    /// is asked for again, once at a time, when those drawn since leave it room.
    void Prepare(const std::vector<std::shared_ptr<const Texture>>& textures);
    /// Whether pictures asked for ahead are still being decoded, or wait for a frame to upload them.
    bool IsPreparing() const;
    /// Whether drawing these textures now would wait for no picture: each is uploaded, or known to be
    /// missing.
    bool IsReady(const std::vector<std::shared_ptr<const Texture>>& textures) const;

    /// The bytes of the textures kept now: the uploads and the spares.
    std::size_t UploadedBytes() const;

    /// For tests, which then draw in step: see `Decoders::WaitUntilStill`.
    void WaitUntilDecodersAreStill() const;
    /// For tests, from another thread while a frame is drawn: see `Decoders::WaitUntilAFrameWaitsOnlyFor`.
    bool WaitUntilAFrameWaitsOnlyFor(const std::string& file, const std::stop_token& stop) const;

private:
    struct Upload;
    struct PixelUpload;
    /// The uploads, most recently drawn first; each takes itself out when it goes.
    struct Uploads {
        std::list<Upload*> recent;
        std::size_t bytes = 0;
    };

    void Draw(const DrawList& list, const SDL_Rect& viewport);
    void Draw(const Batch& batch, Vec2 pixelsPerUnit);
    /// Uploads what the list shows and has not been uploaded, and returns the first batch that is seen.
    std::size_t UploadShown(const DrawList& list);
    /// Null for a texture without a file or pixels.
    Upload* Find(const Texture& texture);
    PixelUpload& UploadOf(const Texture& texture);
    /// Whether one of its quads covers the screen with opaque pixels.
    bool CoversScreen(const Batch& batch);
    /// Takes in the pictures decoded so far; with `wait`, only those asked for urgently, once one more of
    /// them is decoded.
    void Receive(bool wait);
    void Receive(Decoders::Picture picture);
    using OwnedTexture = Sdl::Owned<SDL_Texture, SDL_DestroyTexture>;
    /// A texture let go of or made ahead, to be filled again with a picture that it can hold.
    struct Spare {
        OwnedTexture texture;
        SDL_Point size{};
        std::size_t Bytes() const { return std::size_t{4} * size.x * size.y; }
    };

    /// Lets go of the spares, then of the uploads drawn longest ago, until those coming fit in the budget
    /// beside them, but never of an upload in this frame, and of the small ones of those it would let go of
    /// last only once it has let go of all else. Returns a spare that holds `size`, if there is one or it
    /// lets go of one, to be filled again: making a texture as large as the screen costs more than filling
    /// it.
    Spare MakeRoom(std::size_t coming, SDL_Point size = {});
    /// Takes the smallest spare that holds `size` out of the spares; without a texture if there is none.
    Spare TakeSpare(SDL_Point size);
    /// Makes a spare of the size of the last large picture, if the budget has room for it, there is no large
    /// spare, and this frame has filled no texture: a picture that comes later then fills it at once.
    void KeepSpareReady();
    /// Null if SDL cannot make it, which is logged.
    OwnedTexture MakeTexture(SDL_Point size);
    /// Into `spare`, if it is given and the upload has no texture.
    void Fill(Upload& upload, const Pixels& pixels, Spare spare);
    /// Drops the files asked for ahead whose textures have all gone.
    void ForgetAbandoned();
    /// Asks again for the newest of those that found no room, if it would fit now and nothing else is on
    /// its way.
    void AskAgainWhenRoom();
    /// Marks it drawn in this frame.
    void Touch(Upload& upload);
    /// Moves it to the end of the uploads that are let go of last, without marking it drawn.
    void KeepLonger(Upload& upload);
    /// Counts it as uploaded ahead until it is drawn, as asked for at that count of asks.
    void MarkAhead(Upload& upload, std::int64_t askedAt);
    /// The texture of a picture file becomes a spare.
    void LetGo(Upload& upload);
    /// Of those uploaded ahead and not drawn since, the one asked for longest ago, if that was before
    /// `askedAt`; false if there is none.
    bool LetGoOfAheadAskedBefore(std::int64_t askedAt);

    const AssetFiles& assets_;
    std::size_t textureBudget_;
    /// What those uploaded ahead and not yet drawn may take between them.
    std::size_t AheadBudget() const { return textureBudget_ / 4 * 3; }
    std::shared_ptr<SDL_Renderer> renderer_;
    std::shared_ptr<Uploads> uploads_ = std::make_shared<Uploads>();
    /// The oldest first. They count in the budget beside the uploads.
    std::deque<Spare> spares_;
    std::size_t spareBytes_ = 0;
    /// Of the last picture file of a megabyte or more.
    SDL_Point usualSize_{};
    bool hasFilledInFrame_ = false;
    /// By file; a file that cannot be had is kept without a texture.
    std::map<std::string, std::unique_ptr<Upload>, std::less<>> files_;
    struct Wanted {
        std::vector<std::weak_ptr<const Texture>> textures;
        std::int64_t askedAt = 0;
    };
    /// The files asked for ahead and not yet decoded, with the textures that asked.
    std::map<std::string, Wanted> wanted_;
    struct Deferred {
        Wanted wanted;
        std::size_t bytes = 0;
    };
    /// Those asked for ahead that were decoded and found no room.
    std::map<std::string, Deferred> deferred_;
    /// Counts the pictures asked for ahead.
    std::int64_t asks_ = 0;
    /// Of those uploaded ahead and not yet drawn.
    std::size_t aheadBytes_ = 0;
    /// The files of those uploaded ahead and not yet drawn, in the order they were last asked for; some may
    /// have been drawn or let go of since.
    std::deque<std::string> ahead_;
    /// The files whose pictures have been seen not to be opaque, uploaded or not.
    std::set<std::string, std::less<>> translucentFiles_;
    /// The files that this frame waits for.
    std::set<std::string> due_;
    /// Counts the lists drawn.
    std::int64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::set<std::string> reportedFiles_;
    /// Declared last, so that its threads stop first.
    Decoders decoders_;
};

}  // namespace Engine
