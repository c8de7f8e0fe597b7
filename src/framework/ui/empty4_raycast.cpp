/*
 * Only registers the component; its behaviour is all inherited from `Graphic`.
 */
#include "framework/ui/empty4_raycast.h"

#include "engine/scene/registry.h"

namespace Kestrune {

REGISTER_COMPONENT(Empty4Raycast);

}  // namespace Kestrune
