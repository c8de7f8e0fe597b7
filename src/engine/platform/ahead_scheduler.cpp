/*
 * Decides which textures asked for ahead of drawing are decoded and may take up the cache's ahead
 * budget. Ask records a request in wanted_ and passes the file to the decoders. Admit takes the
 * request out again and either returns its ask number or, without room, parks it in deferred_.
 * AskAgainWhenRoom sends a parked file back to the decoders once it would fit. A file is in at
 * most one of wanted_, deferred_ and the cache.
 */
#include "engine/platform/ahead_scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

bool IsAbandoned(const std::vector<std::weak_ptr<const Texture>>& textures) {
    return std::ranges::all_of(textures, [](const auto& texture) { return texture.expired(); });
}

}  // namespace

void AheadScheduler::Ask(const std::vector<std::shared_ptr<const Texture>>& textures) {
    std::vector<std::string> asked;
    for (const auto& texture : textures) {
        if (!texture || texture->file.empty()) continue;
        // Grows with each texture, so later ones in a list count as newer.
        const std::int64_t askedAt = ++asks_;
        if (cache_.Holds(texture->file)) {
            // Kept from being let go before it is drawn.
            if (TextureCache::Upload* upload = cache_.Find(*texture); upload->texture)
                cache_.MarkAhead(*upload, askedAt);
            continue;
        }
        Wanted& wanted = wanted_[texture->file];
        // A parked request comes back with its earlier textures, so it lives on while any of them
        // does.
        if (auto deferred = deferred_.extract(texture->file)) wanted = std::move(deferred.mapped().wanted);
        wanted.textures.push_back(texture);
        wanted.askedAt = askedAt;
        asked.push_back(texture->file);
    }
    decoders_.Want(asked, false);
}

std::optional<std::int64_t> AheadScheduler::Admit(const std::string& file, std::size_t bytes) {
    // Taken out whatever the outcome: a second call for the file gets nothing unless it was wanted
    // again.
    auto wanted = wanted_.extract(file);
    // Kept only while somebody may still draw it.
    if (wanted.empty() || IsAbandoned(wanted.mapped().textures)) return std::nullopt;
    const std::int64_t askedAt = wanted.mapped().askedAt;
    // One that finds no room lets go of those asked for before it.
    while (cache_.AheadBytes() + bytes > AheadBudget() && cache_.LetGoOfAheadAskedBefore(askedAt)) {
    }
    // Files asked for later are not let go, so room may still be lacking.
    if (cache_.AheadBytes() + bytes > AheadBudget()) {
        deferred_.insert_or_assign(file, Deferred{std::move(wanted.mapped()), bytes});
        return std::nullopt;
    }
    return askedAt;
}

void AheadScheduler::ForgetAbandoned() {
    std::erase_if(wanted_, [this](const auto& entry) {
        const bool isAbandoned = IsAbandoned(entry.second.textures);
        if (isAbandoned) decoders_.Forget(entry.first);
        return isAbandoned;
    });
    // One that a frame has drawn meanwhile is uploaded.
    std::erase_if(deferred_, [this](const auto& entry) {
        return cache_.Holds(entry.first) || IsAbandoned(entry.second.wanted.textures);
    });
}

void AheadScheduler::AskAgainWhenRoom() {
    ForgetAbandoned();
    // Waits until nothing is wanted or decoding, so that no file on its way can take the room
    // measured below.
    if (deferred_.empty() || !wanted_.empty() || decoders_.IsBusy()) return;
    auto newest = deferred_.end();
    for (auto at = deferred_.begin(); at != deferred_.end(); ++at) {
        const bool fits = cache_.AheadBytes() + at->second.bytes <= AheadBudget();
        // The newest that fits wins: with 10 bytes free, a 12-byte file asked 9th is passed over
        // for an 8-byte one asked 5th.
        if (fits && (newest == deferred_.end() || at->second.wanted.askedAt > newest->second.wanted.askedAt))
            newest = at;
    }
    if (newest == deferred_.end()) return;
    auto again = deferred_.extract(newest);
    decoders_.Want(again.key(), false);
    wanted_.emplace(again.key(), std::move(again.mapped().wanted));
}

// Throws at the first file found in two places.
void AheadScheduler::CheckInvariants() const {
    for (const auto& [file, wanted] : wanted_) {
        if (deferred_.contains(file) || cache_.Holds(file))
            throw std::logic_error(
                "The scheduler breaks its rule: a file wanted is neither deferred nor held");
    }
    for (const auto& [file, deferred] : deferred_) {
        if (cache_.Holds(file))
            throw std::logic_error("The scheduler breaks its rule: a file deferred is not held");
    }
}

}  // namespace Engine
