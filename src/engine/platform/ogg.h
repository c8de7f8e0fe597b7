// The length of an Ogg Vorbis file, read from its page headers: no decoder and no sound device.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/time.h"

namespace Engine {

/// Nothing if the bytes are not a whole Ogg Vorbis stream.
std::optional<Seconds> OggLength(std::string_view bytes);

}  // namespace Engine
