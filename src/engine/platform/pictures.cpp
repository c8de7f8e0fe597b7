#include "engine/platform/pictures.h"

// clang-format off
#include <cstdio>  // Before jpeglib.h, which uses it.
// clang-format on
#include <jpeglib.h>
#include <libdeflate.h>
#include <png.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/band_pool.h"

namespace Engine {
namespace {

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

std::optional<std::uint32_t> LongerSideOfPng(std::string_view bytes) {
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG") || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return std::max(BigEndian(bytes.substr(16, 4)), BigEndian(bytes.substr(20, 4)));
}

std::optional<std::uint32_t> LongerSideOfJpeg(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;
    // Segments are a marker, a length and a body. Those of C0 to CF start a frame, but for three tables.
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';) {
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if ((marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return std::max(BigEndian(bytes.substr(at + 5, 2)), BigEndian(bytes.substr(at + 7, 2)));
        }
        at += marker == 0xFF ? 1 : 2 + BigEndian(bytes.substr(at + 2, 2));
    }
    return std::nullopt;
}

/// Each byte is the filtered one plus whichever of its neighbours to the left, above and above to the left is
/// nearest to left + above - above left; ties go in that order.
void UnfilterPaeth(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out, std::size_t stride) {
#ifdef __SSE2__
    // A pixel's four channels at once, as 16-bit numbers. Each pixel is read before the one to its left is
    // written, which may lie over it.
    const __m128i zero = _mm_setzero_si128();
    const auto load = [&](const std::uint8_t* from) {
        std::int32_t word = 0;
        std::memcpy(&word, from, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
    };
    const auto distance = [&](__m128i value) { return _mm_max_epi16(value, _mm_sub_epi16(zero, value)); };
    const auto choose = [](__m128i isFirst, __m128i first, __m128i second) {
        return _mm_or_si128(_mm_and_si128(isFirst, first), _mm_andnot_si128(isFirst, second));
    };
    __m128i left = zero;
    __m128i corner = zero;
    for (std::size_t at = 0; at < stride; at += 4) {
        const __m128i up = load(above + at);
        const __m128i filtered = load(in + at);
        const __m128i fromUp = _mm_sub_epi16(up, corner);
        const __m128i fromLeft = _mm_sub_epi16(left, corner);
        const __m128i toLeft = distance(fromUp);
        const __m128i toUp = distance(fromLeft);
        const __m128i toCorner = distance(_mm_add_epi16(fromUp, fromLeft));
        const __m128i nearest = _mm_min_epi16(toCorner, _mm_min_epi16(toLeft, toUp));
        __m128i guess = choose(_mm_cmpeq_epi16(nearest, toCorner), corner, up);
        guess = choose(_mm_cmpeq_epi16(nearest, toUp), up, guess);
        guess = choose(_mm_cmpeq_epi16(nearest, toLeft), left, guess);
        left = _mm_and_si128(_mm_add_epi16(filtered, guess), _mm_set1_epi16(0xFF));
        corner = up;
        const std::int32_t word = _mm_cvtsi128_si32(_mm_packus_epi16(left, left));
        std::memcpy(out + at, &word, 4);
    }
#else
    for (std::size_t at = 0; at < stride; ++at) {
        const int left = at < 4 ? 0 : out[at - 4];
        const int up = above[at];
        const int corner = at < 4 ? 0 : above[at - 4];
        const int toLeft = std::abs(up - corner);
        const int toUp = std::abs(left - corner);
        const int toCorner = std::abs(left + up - 2 * corner);
        const int guess = toLeft <= toUp && toLeft <= toCorner ? left : toUp <= toCorner ? up : corner;
        out[at] = static_cast<std::uint8_t>(in[at] + guess);
    }
#endif
}

constexpr std::size_t kPixel = 4;

/// Undoes one row's filter into `out`, which may be `in` itself, or lie before it by a row's filter byte or
/// more: each byte is read before it is written over. `above` is the row above, already undone.
bool UnfilterRow(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
                 std::size_t stride) {
    switch (filter) {
        case 0: std::memmove(out, in, stride); return true;
        case 1:
            for (std::size_t at = 0; at < kPixel; ++at) out[at] = in[at];
            for (std::size_t at = kPixel; at < stride; ++at) out[at] = in[at] + out[at - kPixel];
            return true;
        case 2:
            for (std::size_t at = 0; at < stride; ++at) out[at] = in[at] + above[at];
            return true;
        case 3:
            for (std::size_t at = 0; at < kPixel; ++at) out[at] = in[at] + (above[at] >> 1);
            for (std::size_t at = kPixel; at < stride; ++at)
                out[at] = in[at] + ((out[at - kPixel] + above[at]) >> 1);
            return true;
        case 4: UnfilterPaeth(in, above, out, stride); return true;
        default: return false;
    }
}

/// Undoes the row filters of 8-bit RGBA rows that lie in `rgba` one after another, each behind its filter's
/// byte, and leaves them there without those bytes. A row moves back by as many bytes as there are rows
/// above it, so each byte is read before it is written over; the row above is done by then.
bool Unfilter(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t stride = std::size_t{static_cast<unsigned>(width)} * kPixel;
    const std::vector<std::uint8_t> blank(stride);
    std::uint8_t* const start = rgba.data();
    for (std::size_t row = 0; row < static_cast<unsigned>(height); ++row) {
        const std::uint8_t* in = start + row * (stride + 1);
        std::uint8_t* out = start + row * stride;
        if (!UnfilterRow(*in, in + 1, row == 0 ? blank.data() : out - stride, out, stride)) return false;
    }
    rgba.resize(stride * static_cast<unsigned>(height));
    return true;
}

/// A picture the build has written in bands of rows: each band's run of the stream begins after a full
/// flush, so that it refers to nothing before it, and its first row is filtered without the row above. A
/// `baNd` chunk holds the rows in a band, then where each band's run begins in the stream, as 32-bit numbers.
struct Bands {
    std::size_t rows = 0;
    std::vector<std::size_t> starts;
};

std::optional<Bands> BandsOf(std::string_view chunk, std::string_view stream, std::uint32_t height) {
    if (chunk.size() < 8 || chunk.size() % 4 != 0 || stream.size() < 6) return std::nullopt;
    Bands bands{.rows = BigEndian(chunk.substr(0, 4))};
    if (bands.rows == 0 || (height + bands.rows - 1) / bands.rows != chunk.size() / 4 - 1)
        return std::nullopt;
    // Deflate without a preset dictionary, as the zlib header must say.
    const auto method = static_cast<std::uint8_t>(stream[0]);
    const auto flags = static_cast<std::uint8_t>(stream[1]);
    if ((method & 0x0F) != 8 || (method * 256 + flags) % 31 != 0 || (flags & 0x20) != 0) return std::nullopt;
    for (std::size_t at = 4; at < chunk.size(); at += 4) {
        const std::size_t start = BigEndian(chunk.substr(at, 4));
        const bool isInOrder = bands.starts.empty() ? start == 2 : start > bands.starts.back();
        if (!isInOrder || start >= stream.size() - 4) return std::nullopt;
        bands.starts.push_back(start);
    }
    return bands;
}

/// Runs `each` for bands 0 to `count` - 1, on the helpers too if there are any; false if any failed.
bool ForEachBand(BandPool* helpers, std::size_t count, const std::function<bool(std::size_t)>& each) {
    if (helpers != nullptr) return helpers->Run(count, each);
    BandPool alone(0);
    return alone.Run(count, each);
}

/// Inflates and unfilters each band on a thread of its own, then closes the gaps of the filters' bytes.
bool ReadBands(const Bands& bands, std::string_view stream, std::uint32_t width, std::uint32_t height,
               std::vector<std::uint8_t>& rgba, BandPool* helpers) {
    const std::size_t stride = std::size_t{width} * kPixel;
    const std::size_t count = bands.starts.size();
    const auto rowsOf = [&](std::size_t band) {
        return std::min<std::size_t>(bands.rows, height - band * bands.rows);
    };
    const auto rowAt = [&](std::size_t row) { return rgba.data() + row * (stride + 1); };
    const bool inflated = ForEachBand(helpers, count, [&](std::size_t band) {
        const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
            libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
        if (!inflater) return false;
        const bool isLast = band + 1 == count;
        const std::size_t end = isLast ? stream.size() - 4 : bands.starts[band + 1];
        std::string_view run = stream.substr(bands.starts[band], end - bands.starts[band]);
        // A band but the last ends at a flush, and needs a last block, empty and stored, to end on.
        std::string ended;
        if (!isLast) run = ended.append(run).append("\x01\x00\x00\xFF\xFF", 5);
        const std::size_t size = rowsOf(band) * (stride + 1);
        std::size_t out = 0;
        return libdeflate_deflate_decompress(inflater.get(), run.data(), run.size(), rowAt(band * bands.rows),
                                             size, &out) == LIBDEFLATE_SUCCESS &&
               out == size;
    });
    if (!inflated ||
        libdeflate_adler32(1, rgba.data(), rgba.size()) != BigEndian(stream.substr(stream.size() - 4)))
        return false;
    for (std::size_t band = 1; band < count; ++band) {
        // One that needs the row above is undone with the rest, in order.
        if (*rowAt(band * bands.rows) > 1)
            return Unfilter(rgba, static_cast<int>(width), static_cast<int>(height));
    }
    const std::vector<std::uint8_t> blank(stride);
    const bool undone = ForEachBand(helpers, count, [&](std::size_t band) {
        for (std::size_t row = band * bands.rows; row < band * bands.rows + rowsOf(band); ++row) {
            std::uint8_t* at = rowAt(row);
            const std::uint8_t* above = row == band * bands.rows ? blank.data() : rowAt(row - 1) + 1;
            if (!UnfilterRow(*at, at + 1, above, at + 1, stride)) return false;
        }
        return true;
    });
    if (!undone) return false;
    for (std::size_t row = 0; row < height; ++row)
        std::memmove(rgba.data() + row * stride, rowAt(row) + 1, stride);
    rgba.resize(stride * height);
    return true;
}

/// The PNGs that the picture build writes, 8-bit RGBA without interlacing and without chunks that change
/// colours, are read here: libdeflate inflates them twice as fast as libpng can. Nothing if the file is
/// anything else, or anything is amiss: libpng has the last word on those.
std::optional<Pixels> DecodePlainPng(std::string_view bytes, BandPool* helpers) {
    using namespace std::string_view_literals;
    if (bytes.size() < 33 || bytes.substr(8, 8) !=
                                 "\0\0\0\x0D"
                                 "IHDR"sv)
        return std::nullopt;
    const std::string_view header = bytes.substr(16, 13);
    // Eight bits of red, green, blue and alpha; the only compression and filters; not interlaced.
    if (header.substr(8) != "\x08\x06\0\0\0"sv) return std::nullopt;
    const std::uint32_t width = BigEndian(header.substr(0, 4));
    const std::uint32_t height = BigEndian(header.substr(4, 4));
    if (width == 0 || height == 0) return std::nullopt;

    std::vector<std::string_view> data;
    std::string_view bandChunk;
    bool ended = false;
    for (std::size_t at = 8; !ended && at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(bytes.substr(at, 4));
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string_view typed = bytes.substr(at + 4, 4 + length);
        if (libdeflate_crc32(0, typed.data(), typed.size()) != BigEndian(bytes.substr(at + 8 + length, 4)))
            return std::nullopt;
        const std::string_view type = typed.substr(0, 4);
        if (type == "IDAT") {
            data.push_back(typed.substr(4));
        } else if (type == "IEND") {
            ended = true;
        } else if (type == "baNd") {
            bandChunk = typed.substr(4);
        } else if (type != "IHDR") {
            // A critical chunk, such as a palette, or one that alters colours or transparency.
            constexpr std::array<std::string_view, 5> kAltering{"gAMA", "cHRM", "iCCP", "sBIT", "tRNS"};
            const bool isCritical = (type[0] & 0x20) == 0;
            if (isCritical || std::ranges::find(kAltering, type) != kAltering.end()) return std::nullopt;
        }
        at += 12 + length;
    }
    if (!ended || data.empty()) return std::nullopt;
    std::string joined;
    if (data.size() > 1) {
        for (const std::string_view piece : data) joined.append(piece);
    }
    const std::string_view stream = data.size() > 1 ? std::string_view(joined) : data.front();

    const std::size_t rawSize = (std::size_t{width} * 4 + 1) * height;
    std::vector<std::uint8_t> rgba(rawSize);
    if (const std::optional<Bands> bands = BandsOf(bandChunk, stream, height)) {
        if (!ReadBands(*bands, stream, width, height, rgba, helpers)) return std::nullopt;
        return Pixels{static_cast<int>(width), static_cast<int>(height), std::move(rgba)};
    }
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) throw std::bad_alloc();
    std::size_t inflated = 0;
    if (libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), rgba.data(), rgba.size(),
                                   &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != rawSize) {
        return std::nullopt;
    }
    if (!Unfilter(rgba, static_cast<int>(width), static_cast<int>(height))) return std::nullopt;
    return Pixels{static_cast<int>(width), static_cast<int>(height), std::move(rgba)};
}

std::optional<Pixels> DecodePng(std::string_view bytes, int maxSide, BandPool* helpers) {
    if (std::optional<Pixels> pixels = DecodePlainPng(bytes, helpers)) return pixels;
    png_image image{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return std::nullopt;
    if (std::int64_t{std::max(image.width, image.height)} > maxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels{static_cast<int>(image.width), static_cast<int>(image.height)};
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    // It frees the image whether or not it succeeds.
    if (png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr) == 0) return std::nullopt;
    return pixels;
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void EscapeJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->escape, 1);
}

void IgnoreJpegMessage(j_common_ptr /*info*/) {}

/// A damaged file leaves by `longjmp`, so nothing in here may need destroying but `info`, which is destroyed
/// by hand. `place` is given the picture's width and height, and answers where its rows go, one after
/// another, or null to refuse it.
template <class Place>
bool ReadJpeg(std::string_view bytes, int maxSide, const Place& place) {
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = EscapeJpeg;
    failure.manager.output_message = IgnoreJpegMessage;
    if (setjmp(failure.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    if (std::int64_t{std::max(info.image_width, info.image_height)} > maxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Straight into the layout of `Pixels`, which spares a conversion as long as the decoding itself.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t rowSize = std::size_t{info.output_width} * 4;
    std::uint8_t* const rows = place(info.output_width, info.output_height);
    if (rows == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rows + rowSize * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool ReadJpeg(std::string_view bytes, int maxSide, Pixels& out) {
    return ReadJpeg(bytes, maxSide, [&](std::uint32_t width, std::uint32_t height) {
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        out.rgba.resize(std::size_t{width} * height * 4);
        return out.rgba.data();
    });
}

}  // namespace

// A JPEG that the picture build has given a restart marker at the start of each band of block rows: after
// one, the stream refers to nothing before it. Each band is read on a thread of its own as a JPEG of its
// rows alone: the segments before the scan, with its own height and without the restarts, then its part of
// the scan. Only for one baseline scan without subsampling, whose pixels then do not depend on the rows of
// the band beside them.
std::optional<Pixels> DecodeJpegBands(std::string_view bytes, int maxSide, BandPool* helpers) {
    std::size_t frameAt = 0;
    std::size_t restartsAt = 0;
    std::size_t scanAt = 0;
    std::uint32_t interval = 0;
    for (std::size_t at = 2; scanAt == 0;) {
        if (at + 4 > bytes.size() || bytes[at] != '\xFF') return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        const std::size_t end = at + 2 + BigEndian(bytes.substr(at + 2, 2));
        if (end > bytes.size()) return std::nullopt;
        const std::string_view body = bytes.substr(at + 4, end - at - 4);
        if (marker == 0xC0 || marker == 0xC1) {
            // Eight bits, and each of three components (or one) sampled once a pixel.
            if (body.size() < 6 || body[0] != 8) return std::nullopt;
            const auto components = static_cast<std::uint8_t>(body[5]);
            if ((components != 3 && components != 1) || body.size() != 6 + std::size_t{components} * 3u)
                return std::nullopt;
            for (std::size_t component = 0; component < components; ++component) {
                if (body[7 + component * 3] != '\x11') return std::nullopt;
            }
            frameAt = at;
        } else if ((marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xCC) {
            return std::nullopt;
        } else if (marker == 0xDD) {
            if (body.size() != 2) return std::nullopt;
            interval = BigEndian(body);
            restartsAt = at;
        } else if (marker == 0xDA) {
            scanAt = end;
        }
        at = end;
    }
    if (frameAt == 0 || restartsAt < frameAt || interval == 0) return std::nullopt;
    const std::uint32_t height = BigEndian(bytes.substr(frameAt + 5, 2));
    const std::uint32_t width = BigEndian(bytes.substr(frameAt + 7, 2));
    if (width == 0 || height == 0 || std::int64_t{std::max(width, height)} > maxSide) return std::nullopt;
    const std::uint32_t blocksAcross = (width + 7) / 8;
    if (interval % blocksAcross != 0) return std::nullopt;
    const std::uint32_t bandRows = interval / blocksAcross * 8;

    // The runs between the restart markers, which count up from 0 to 7 and round again.
    std::vector<std::string_view> runs;
    std::size_t runAt = scanAt;
    for (std::size_t at = scanAt; runs.empty() || runAt != 0;) {
        at = bytes.find('\xFF', at);
        if (at == std::string_view::npos || at + 1 >= bytes.size()) return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0x00) {
            at += 2;
        } else if (marker == 0xD9 || marker == 0xD0 + runs.size() % 8) {
            runs.push_back(bytes.substr(runAt, at - runAt));
            runAt = marker == 0xD9 ? 0 : at + 2;
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    if (runs.size() < 2 || runs.size() != (height + bandRows - 1) / bandRows) return std::nullopt;

    const std::string_view frame = bytes.substr(frameAt, 9);
    const std::string_view afterFrame = bytes.substr(frameAt + 9, restartsAt - frameAt - 9);
    const std::string_view afterRestarts = bytes.substr(restartsAt + 6, scanAt - restartsAt - 6);
    Pixels pixels{static_cast<int>(width), static_cast<int>(height)};
    pixels.rgba.resize(std::size_t{width} * height * 4);
    const bool isRead = ForEachBand(helpers, runs.size(), [&](std::size_t band) {
        const std::uint32_t first = static_cast<std::uint32_t>(band) * bandRows;
        const std::uint32_t rows = std::min(bandRows, height - first);
        std::string alone(bytes.substr(0, frameAt));
        alone.append(frame.substr(0, 5)).append({static_cast<char>(rows >> 8), static_cast<char>(rows)});
        alone.append(frame.substr(7))
            .append(afterFrame)
            .append(afterRestarts)
            .append(runs[band])
            .append("\xFF\xD9");
        return ReadJpeg(alone, maxSide, [&](std::uint32_t across, std::uint32_t down) {
            return across == width && down == rows ? pixels.rgba.data() + std::size_t{first} * width * 4
                                                   : nullptr;
        });
    });
    if (!isRead) return std::nullopt;
    return pixels;
}

// Decoded here rather than through SDL, which would convert every picture once more after decoding it. This
// is also safe to call from several threads at once.
std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide, BandPool* helpers) {
    if (const auto side = LongerSideOfPng(bytes)) {
        return std::int64_t{*side} > maxSide ? std::nullopt : DecodePng(bytes, maxSide, helpers);
    }
    const std::optional<std::uint32_t> side = LongerSideOfJpeg(bytes);
    if (!side || std::int64_t{*side} > maxSide) return std::nullopt;
    if (std::optional<Pixels> banded = DecodeJpegBands(bytes, maxSide, helpers)) return banded;
    Pixels pixels;
    if (!ReadJpeg(bytes, maxSide, pixels)) return std::nullopt;
    return pixels;
}

void SavePng(const Pixels& pixels, const std::string& path) {
    std::error_code reportedBelow;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), reportedBelow);

    // Compressed lightly: compressing hard takes a second a screenshot.
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(pixels.width),
                    .height = static_cast<png_uint_32>(pixels.height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.rgba.data(), 0, nullptr) == 0) {
        throw Error("cannot write {}: {}", path, std::string_view(image.message));
    }
}

}  // namespace Engine
