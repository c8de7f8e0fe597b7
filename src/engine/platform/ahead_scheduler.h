// What the painter has been asked to decode ahead, before a frame draws it. Only for this folder's source
// files.
//
// A picture file asked for ahead is, in turn:
// - wanted: queued with the decoders, not urgently, or being decoded, with the textures that asked for it;
// - then, when it comes in, uploaded ahead in the texture cache; or dropped if every texture that asked for
//   it has gone; or deferred, if it finds no room, to be asked for again once there is;
// - and, once a frame draws it, an upload like any other.
// A file asked for that the cache holds already is only marked ahead there again.
//
// Those that come in take up to three quarters of the budget between them, beside what the frames show.
//
// Invariant, which `CheckInvariants` checks: a file is wanted or deferred, not both, and neither once the
// cache holds it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/draw.h"
#include "engine/platform/decoders.h"
#include "engine/platform/texture_cache.h"

namespace Engine {

class AheadScheduler {
public:
    AheadScheduler(TextureCache& cache, Decoders& decoders) : cache_(cache), decoders_(decoders) {}

    /// Asks the decoders for the pictures of these textures that the cache does not hold, the last asked
    /// for first, and marks those that it holds as asked for again.
    void Ask(const std::vector<std::shared_ptr<const Texture>>& textures);
    /// Whether some of what was asked for has not come in yet.
    bool IsWaiting() const { return !wanted_.empty(); }
    /// For a picture that has come in, not for a frame that waits for it: when it was asked for, if it is
    /// to be uploaded ahead. It is dropped if nobody may draw it any longer, and deferred if those asked
    /// for before it cannot make room for it. Lets go of those, to make room.
    std::optional<std::int64_t> Admit(const std::string& file, std::size_t bytes);
    /// A frame has taken it in, or it cannot be had.
    void Drop(const std::string& file) { wanted_.erase(file); }
    /// Drops the files asked for whose textures have all gone, and those deferred that the cache holds.
    void ForgetAbandoned();
    /// Asks again for the newest of those that found no room, if it would fit now and nothing else is on
    /// its way: as the decoders take those asked for ahead, one at a time.
    void AskAgainWhenRoom();

    /// Throws `std::logic_error` if one of the invariants above does not hold.
    void CheckInvariants() const;

private:
    /// What those uploaded ahead and not yet drawn may take between them.
    std::size_t AheadBudget() const { return cache_.Budget() / 4 * 3; }

    TextureCache& cache_;
    Decoders& decoders_;
    struct Wanted {
        std::vector<std::weak_ptr<const Texture>> textures;
        std::int64_t askedAt = 0;
    };
    /// Asked for and not yet come in.
    std::map<std::string, Wanted> wanted_;
    struct Deferred {
        Wanted wanted;
        std::size_t bytes = 0;
    };
    /// Come in to find no room.
    std::map<std::string, Deferred> deferred_;
    /// Counts the pictures asked for.
    std::int64_t asks_ = 0;
};

}  // namespace Engine
