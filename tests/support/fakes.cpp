/*
 * Stands in for assets, fonts, speakers and HTTP with versions whose results a test can predict.
 * Each keeps its state in plain containers or counters: a test fills them beforehand or reads them
 * afterwards.
 */
#include "support/fakes.h"

namespace Testing {

using namespace Engine;

LayeredAssets::LayeredAssets() : built_(FindAssetsFolder("kestrune")) {}

// A path has three states: not in the map, so the built assets answer; an empty entry, so the file
// counts as missing; or a file that hides the built one.
bool LayeredAssets::Exists(std::string_view path) const {
    const auto found = files_.find(path);
    return found == files_.end() ? built_.Exists(path) : found->second.has_value();
}

std::optional<std::string> LayeredAssets::Read(std::string_view path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) return built_.Read(path);
    return found->second ? std::optional(found->second->bytes) : std::nullopt;
}

std::optional<Seconds> LayeredAssets::SoundLength(std::string_view path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) return built_.SoundLength(path);
    // A file put there as text has no length, even if it hides a built sound.
    return found->second ? found->second->soundLength : std::nullopt;
}

std::optional<Pixels> LayeredAssets::DecodePicture(std::string_view bytes, int maxSide) const {
    return built_.DecodePicture(bytes, maxSide);
}

// The two add up to the size: 20 gives 16 above and 4 below.
Fonts::Line BlockFonts::Metrics(FontWeight /*weight*/, int size) {
    return {.ascent = 0.8F * static_cast<float>(size), .descent = 0.2F * static_cast<float>(size)};
}

float BlockFonts::Advance(char32_t character, char32_t /*next*/, FontWeight /*weight*/, int size) {
    constexpr char32_t kFirstWideCharacter = 0x2E80;
    return static_cast<float>(size) / (character < kFirstWideCharacter ? 2.0F : 1.0F);
}

Fonts::Glyph BlockFonts::Rasterise(char32_t character, FontWeight weight, int size, int outline) {
    // Counted before the test for a space, so spaces count too.
    ++glyphsRasterised;
    if (character == U' ') return {};
    // With size 20 and outline 2, a Latin letter is 10 + 4 = 14 wide and 24 high, and its bearing
    // is (-2, 18).
    const int width = static_cast<int>(Advance(character, 0, weight, size)) + 2 * outline;
    const int height = size + 2 * outline;
    return {.pixels = {width, height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 255)},
            .bearing = {-outline, Metrics(weight, size).ascent + static_cast<float>(outline)}};
}

std::vector<std::string> RecordingSpeakers::PlayedFiles() const {
    std::vector<std::string> files;
    files.reserve(played.size());
    for (const Sound& sound : played) files.push_back(sound.file);
    return files;
}

std::vector<std::string> RecordingSpeakers::Sounding() const {
    std::vector<std::string> files;
    for (const Sound& sound : played) {
        // No time passes here, so a sound played once is listed until it is stopped or paused.
        if (!sound.isPaused && !sound.isStopped) files.push_back(sound.file);
    }
    return files;
}

Speakers::Voice RecordingSpeakers::Play(const std::string& file, Repeat repeat, float volume) {
    played.push_back({file, repeat, volume});
    // A voice is the index of its entry in `played`, so entries must not be removed while voices
    // are in use.
    return std::ssize(played) - 1;
}

void ScriptedHttp::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    requests.push_back(std::move(request));
    waiting_.push_back(std::move(done));
}

void ScriptedHttp::Poll() {
    // The count is fixed before the loop: with three requests and two replies, two are answered. A
    // request sent from a callback waits for the next Poll.
    for (auto due = std::min(waiting_.size(), replies_.size()); due > 0; --due) {
        const auto done = std::move(waiting_.front());
        const HttpResponse reply = std::move(replies_.front());
        // Both entries leave the queues before the callback runs, since it may itself send a
        // request.
        waiting_.pop_front();
        replies_.pop_front();
        done(reply);
    }
}

}  // namespace Testing
