#include "engine/platform/pictures.h"

// clang-format off
#include <cstdio>  // Before jpeglib.h, which uses it.
// clang-format on
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <filesystem>

#include "engine/core/log.h"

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

std::optional<Pixels> DecodePng(std::string_view bytes, int maxSide) {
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
/// by hand; `out` is the caller's.
bool ReadJpeg(std::string_view bytes, int maxSide, Pixels& out) {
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
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.resize(rowSize * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgba.data() + rowSize * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// Decoded here rather than through SDL, which would convert every picture once more after decoding it. This
// is also safe to call from several threads at once.
std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide) {
    if (const auto side = LongerSideOfPng(bytes)) {
        return std::int64_t{*side} > maxSide ? std::nullopt : DecodePng(bytes, maxSide);
    }
    const std::optional<std::uint32_t> side = LongerSideOfJpeg(bytes);
    Pixels pixels;
    if (!side || std::int64_t{*side} > maxSide || !ReadJpeg(bytes, maxSide, pixels)) return std::nullopt;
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
