// Room 1115, Wave to the Diver: an aquarium's most popular exhibit.
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

/// The tunnel under the big tank. The kelp and the clam open by the template's own click actions.
class SceneOne1115 final : public RoomScene {
public:
    SceneOne1115() { switchDelay = 2.5s; }
};

REGISTER_COMPONENT(SceneOne1115);

}  // namespace
}  // namespace Kestrune
