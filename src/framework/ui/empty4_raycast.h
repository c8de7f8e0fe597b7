// A graphic that draws nothing and only catches pointer hits.
#pragma once

#include "engine/ui/graphic.h"

namespace Kestrune {

class Empty4Raycast final : public Engine::Graphic {};

}  // namespace Kestrune
