// The one include of a hidden-object room: a scene without decisions or failure, which its last clue ends.
#pragma once

#include "levelengine/scene_script.h"

namespace Kestrune {

/// Counts taps in a window that the first of them opens. Call `Update` from the room's `OnUpdate`.
class TapWindow {
public:
    /// The taps in this window so far, this one included.
    int Tap();
    /// Starts the window without a tap.
    void Open() { isOpen_ = true; }
    void Update();

private:
    bool isOpen_ = false;
    int taps_ = 0;
    Seconds elapsed_{};
};

class RoomScene : public SceneScript {
protected:
    /// Shows the prop's children one at a time, round and round, beginning with the last. It goes on until
    /// the host leaves the scene.
    void PlayFrames(PropId strip, Seconds firstDelay, Seconds period);
    /// Makes the clues of a zoom window count for this scene.
    Ref<SceneWindow> WireWindow(PropId window);
};

}  // namespace Kestrune
