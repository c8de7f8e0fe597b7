// Picture files to pixels and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/draw.h"

namespace Engine {

class BandPool;

/// A PNG or a JPEG. Nothing if it is damaged or has a side above `maxSide`, which is checked before decoding.
/// Those that the picture build writes in bands of rows are read a band a thread, on this thread and the
/// `helpers`, or on this thread alone without them.
std::optional<Pixels> DecodePicture(std::string_view bytes, int maxSide, BandPool* helpers = nullptr);

/// A JPEG as the picture build writes large ones, with a restart at each band of rows, read a band a thread;
/// `DecodePicture` reads them so. Nothing if it is not such a JPEG, or is damaged.
std::optional<Pixels> DecodeJpegBands(std::string_view bytes, int maxSide, BandPool* helpers = nullptr);

/// Makes the file's folder if need be. Throws on failure.
void SavePng(const Pixels& pixels, const std::string& path);

}  // namespace Engine
