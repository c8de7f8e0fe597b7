// The scene as the player sees it: what is drawn, what lies under a point, and pictures of it.
//
// Invariant: drawing and hitting share one walk of the tree, so the topmost thing drawn is the first hit.
// Nothing here runs unless it is asked for; a frame that is not drawn costs nothing.
#pragma once

#include <vector>

#include "engine/core/draw.h"
#include "engine/scene/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/align.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// The vertex hook: changes the triangles of the graphic on its node, in the node's own space, on every draw.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(std::vector<Vertex>& vertices) = 0;
};

/// The whole scene of the current run, ready for a renderer.
DrawList DrawScreen();

/// Tells the display that the pictures at and below `root`, shown now or not, will be drawn soon. Only a
/// hint: nothing that is drawn changes, whether or not they are made ready in time.
void PrepareToDraw(const Node& root);
/// The same for pictures that nothing shows yet. They are made ready only while somebody holds them.
void PrepareToDraw(const std::vector<Handle<Sprite>>& pictures);
/// How long a window that covers the game waits for its pictures before it shows, and for what it hides
/// before it goes.
constexpr Seconds kLongestPictureWait = 0.3s;
/// Whether the display has these pictures ready, so that the frame that first shows them waits for none.
bool IsReadyToDraw(const std::vector<Handle<Sprite>>& pictures);
/// Runs `then` once the display has these pictures ready, but no later than `longest` from now, counted in
/// frames whether or not the game is paused; in this call if they are ready now. Nothing runs if `owner` goes
/// first.
void WhenReadyToDraw(const Object& owner, std::vector<Handle<Sprite>> pictures, Seconds longest,
                     Callback<> then);
/// Tells the display that what the screen shows now beside `cover` will be drawn soon, as `cover` is to go.
/// What a cover hides may have been let go of meanwhile, and would all be decoded in the frame that uncovers
/// it. Only a hint, as `PrepareToDraw` is.
void PrepareToUncover(const Node& cover);
/// The same, and runs `then` once what the cover hides is ready, or at `longest`, as `WhenReadyToDraw` does.
void WhenReadyToUncover(const Object& owner, const Node& cover, Seconds longest, Callback<> then);

/// What can be hit right now. Make one and ask it about many points; it does not follow later changes.
class HitMap {
public:
    HitMap();

    /// The node of the topmost hit target under a world point; empty if there is none.
    Ref<Node> At(Vec2 point) const;
    /// The nodes of all hit targets that are on screen, bottom to top.
    std::vector<Ref<Node>> Nodes() const;

private:
    struct Target {
        Ref<Node> node;
        Affine toLocal;
        Rect rect;
        Rect clip;
    };
    std::vector<Target> targets_;
};

/// The screen as it is now, at its size in device pixels divided by `downSample`.
Pixels CaptureScreen(int downSample = 1);
/// One pass of a blur that reaches `radius` pixels to each side.
void Blur(Pixels& pixels, Axis axis, float radius);

/// The part of the screen that nothing covers, in reference pixels from the bottom left corner.
Rect ScreenSafeArea();

}  // namespace Engine
