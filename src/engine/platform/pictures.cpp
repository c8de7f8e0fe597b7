#include "engine/platform/pictures.h"

#include <SDL_image.h>
#include <png.h>

#include <filesystem>

#include "engine/platform/sdl.h"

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

}  // namespace

std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide) {
    std::optional<std::uint32_t> side = LongerSideOfPng(bytes);
    if (!side) side = LongerSideOfJpeg(bytes);
    if (!side || std::int64_t{*side} > maxSide) return std::nullopt;

    const Sdl::Surface surface(IMG_Load_RW(Sdl::Reader(bytes), 1));
    if (!surface || std::max(surface->w, surface->h) > maxSide) return std::nullopt;
    return Sdl::CopyPixels(*surface);
}

void SavePng(const Pixels& pixels, const std::string& path) {
    std::error_code reportedBelow;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), reportedBelow);

    // SDL_image can only compress hard, which takes a second a screenshot.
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
