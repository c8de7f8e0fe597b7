/*
 * Walks the pages from first to last and divides the last one's sample count by the rate in the
 * first: 96000 samples at 48000 give 2 seconds.
 */
#include "engine/platform/ogg.h"

#include <cstdint>

namespace Engine {
namespace {

constexpr size_t kPageHeaderSize = 27;
constexpr size_t kSampleCountAt = 6;
constexpr size_t kSegmentCountAt = 26;
constexpr size_t kSampleRateAt = 12;  // In the first packet.

uint64_t LittleEndian(std::string_view bytes) {
    uint64_t value = 0;
    // From the last byte down, so 44 AC 00 00 gives 0xAC44, or 44100.
    for (size_t at = bytes.size(); at-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at]);
    return value;
}

struct Page {
    uint64_t samplesSoFar;
    std::string_view body;
};

// Cuts one whole page off the front of `bytes`, or leaves `bytes` as it was on failure.
std::optional<Page> TakePage(std::string_view& bytes) {
    if (bytes.size() < kPageHeaderSize || !bytes.starts_with("OggS")) return std::nullopt;
    const size_t segmentCount = static_cast<uint8_t>(bytes[kSegmentCountAt]);
    size_t bodySize = 0;
    // Sizes 255 and 45 make a body of 300 bytes. A table cut short gets through here, as substr
    // clamps, but fails the size check below.
    for (const char size : bytes.substr(kPageHeaderSize, segmentCount))
        bodySize += static_cast<uint8_t>(size);
    const size_t bodyAt = kPageHeaderSize + segmentCount;
    if (bytes.size() < bodyAt + bodySize) return std::nullopt;

    const Page page{LittleEndian(bytes.substr(kSampleCountAt, 8)), bytes.substr(bodyAt, bodySize)};
    bytes.remove_prefix(bodyAt + bodySize);
    return page;
}

}  // namespace

std::optional<Seconds> OggLength(std::string_view bytes) {
    std::optional<Page> page = TakePage(bytes);
    if (!page || !page->body.starts_with("\1vorbis") || page->body.size() < kSampleRateAt + 4)
        return std::nullopt;
    const uint64_t sampleRate = LittleEndian(page->body.substr(kSampleRateAt, 4));
    while (page && !bytes.empty()) page = TakePage(bytes);
    // No page here means that something after the first was not a whole page.
    if (!page || sampleRate == 0) return std::nullopt;
    return Seconds{static_cast<double>(page->samplesSoFar) / static_cast<double>(sampleRate)};
}

}  // namespace Engine
