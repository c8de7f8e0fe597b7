/*
 * Flattens the active node tree into a list ordered bottom to top, with the transform, clip and
 * tint that each graphic inherits. DrawScreen turns that list into batches, HitMap searches it
 * from the top, and PrepareBeside takes from it the textures outside a cover. The list is built
 * anew for each use and borrows its graphics from the tree. The waiting functions ask the display
 * again frame by frame until the textures are ready or a limit runs out. CaptureScreen renders the
 * same batches to pixels, which Blur can soften along one axis.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <ranges>

#include "engine/anim/tween.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

/// An enabled graphic on an active node, and how it is shown.
struct Shown {
    Graphic* graphic;
    Rect rect;
    Presentation presentation;
};

// `presentation` is passed by value, so what a node changes reaches itself and its descendants but
// not its siblings.
void Collect(const Node& node, const Rect& parentRect, Presentation presentation, std::vector<Shown>& out) {
    if (!node.IsActiveSelf()) return;
    const Rect rect = node.LocalRect(parentRect);
    presentation.toWorld = presentation.toWorld * node.LocalToParent(parentRect);
    // Effects run in a pass of their own, so a graphic gets them wherever it stands among the
    // components.
    for (const auto& component : node.Components()) {
        if (!component->IsEnabled()) {
            if (As<GraphicRaycaster>(component.get()) != nullptr) presentation.takesHits = false;
        } else if (const auto* effect = As<PresentationEffect>(component.get())) {
            effect->Affect(presentation, rect);
        }
    }
    for (const auto& component : node.Components()) {
        auto* graphic = As<Graphic>(component.get());
        if (graphic != nullptr && graphic->IsEnabled()) out.push_back({graphic, rect, presentation});
    }
    for (const auto& child : node.OwnedChildren()) Collect(*child, rect, presentation, out);
}

/// Bottom to top.
std::vector<Shown> CollectShown() {
    std::vector<Shown> shown;
    for (const auto& node : Runtime::Current().Root().OwnedChildren()) Collect(*node, kScreenRect, {}, shown);
    // Stable, so that graphics of equal order keep tree order: children above parents, later
    // siblings above earlier ones.
    std::ranges::stable_sort(shown, {}, [](const Shown& each) { return each.presentation.sortingOrder; });
    return shown;
}

/// Rows become columns, in blocks that stay in the cache.
Pixels Transposed(const Pixels& pixels) {
    constexpr int kBlock = 32;
    Pixels turned{pixels.height, pixels.width, std::vector<std::uint8_t>(pixels.rgba.size())};
    const std::uint8_t* in = pixels.rgba.data();
    std::uint8_t* out = turned.rgba.data();
    for (int top = 0; top < pixels.height; top += kBlock) {
        for (int left = 0; left < pixels.width; left += kBlock) {
            for (int row = top; row < std::min(top + kBlock, pixels.height); ++row) {
                for (int column = left; column < std::min(left + kBlock, pixels.width); ++column) {
                    // In a picture 3 wide and 2 high, column 2 of row 0 moves from pixel 2 to
                    // pixel 4.
                    std::memcpy(out + (std::size_t{static_cast<unsigned>(column)} * pixels.height + row) * 4,
                                in + (std::size_t{static_cast<unsigned>(row)} * pixels.width + column) * 4,
                                4);
                }
            }
        }
    }
    return turned;
}

/// A running mean down each column, in which the pixels at the ends stand in for those beyond them. It walks
/// a row at a time with a sum for each channel of each column, so that memory is read in order.
void BlurColumns(Pixels& pixels, int reach) {
    const std::uint64_t window = 2 * static_cast<std::uint64_t>(reach) + 1;
    // The mean rounded, (sum + reach) / window, as a product and a shift, which is exact below 2^bits.
    const int bits = std::bit_width(255 * window + reach);
    // For reach 1 the window is 3 and the largest sum 766, so bits is 10, shift 12 and multiplier
    // 1366: a sum of 62 gives 62 * 1366 >> 12 = 20, just as 62 / 3 does.
    const int shift = bits + std::bit_width(window - 1);
    const std::uint64_t multiplier = ((std::uint64_t{1} << shift) + window - 1) / window;

    // A copy, as rows already overwritten must still leave the sums with their old values.
    const std::vector<std::uint8_t> source = pixels.rgba;
    const std::size_t rowBytes = std::size_t{static_cast<unsigned>(pixels.width)} * 4;
    const int last = pixels.height - 1;
    const auto rowAt = [&](int row) { return source.data() + std::clamp(row, 0, last) * rowBytes; };
    // Starting at `reach` puts the rounding term in once; it stays while rows come and go.
    std::vector<std::uint32_t> sums(rowBytes, static_cast<std::uint32_t>(reach));
    // Rows above the first count as the first, which is therefore added at least reach + 1 times.
    for (int row = -reach; row <= reach; ++row) {
        const std::uint8_t* in = rowAt(row);
        for (std::size_t at = 0; at < rowBytes; ++at) sums[at] += in[at];
    }
    for (int row = 0; row <= last; ++row) {
        std::uint8_t* out = pixels.rgba.data() + row * rowBytes;
        for (std::size_t at = 0; at < rowBytes; ++at)
            out[at] = static_cast<std::uint8_t>((sums[at] * multiplier) >> shift);
        const std::uint8_t* entering = rowAt(row + reach + 1);
        const std::uint8_t* leaving = rowAt(row - reach);
        // A negative difference wraps in unsigned arithmetic and still yields the right sum.
        for (std::size_t at = 0; at < rowBytes; ++at) sums[at] += entering[at] - leaving[at];
    }
}

Color Clamped(Color color) {
    const auto unit = [](float channel) { return std::clamp(channel, 0.0F, 1.0F); };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

// The grid counts from the corner of kScreenRect: 10.3 units from it at scale 2 is pixel 20.6,
// which rounds to 21 and comes back as 10.5.
Vec2 NearestPixel(Vec2 point, float pixelScale) {
    const Vec2 pixel = (point - kScreenRect.min) * pixelScale;
    return Vec2{std::round(pixel.x), std::round(pixel.y)} / pixelScale + kScreenRect.min;
}

void ApplyModifiers(const Node& node, DrawList& pieces) {
    for (const auto& component : node.Components()) {
        auto* modifier = As<MeshModifier>(component.get());
        if (modifier == nullptr || !modifier->IsEnabled()) continue;
        for (Batch& piece : pieces) modifier->ModifyMesh(piece.vertices);
    }
}

// Compares only the bounding box, so a batch may pass though nothing of it shows.
bool IsInsideClip(const Batch& batch) {
    if (batch.vertices.empty()) return false;
    Rect bounds{batch.vertices.front().position, batch.vertices.front().position};
    for (const Vertex& vertex : batch.vertices) bounds = bounds.Union({vertex.position, vertex.position});
    return !bounds.Intersection(batch.clip).IsEmpty();
}

/// Joins `piece` to the last batch where the renderer could not tell them apart.
void Append(DrawList& list, Batch&& piece) {
    // Only the last batch is a candidate: joining an earlier one would draw the piece beneath
    // whatever came in between.
    if (list.empty() || list.back().texture != piece.texture || list.back().clip != piece.clip) {
        list.push_back(std::move(piece));
        return;
    }
    Batch& last = list.back();
    // Taken before the vertices are added: behind 4 vertices, indices 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(last.vertices.size());
    for (const int index : piece.indices) last.indices.push_back(base + index);
    last.vertices.insert(last.vertices.end(), piece.vertices.begin(), piece.vertices.end());
}

void Draw(const Shown& shown, float pixelScale, DrawList& list) {
    const auto& [graphic, rect, presentation] = shown;
    if (graphic->color.a <= 0 || presentation.tint.a <= 0 || presentation.clip.IsEmpty()) return;
    // Feedback moves only what is drawn; HitMap works from toWorld alone, so the hit area stays
    // put.
    Affine toScreen = presentation.feedback * presentation.toWorld;
    if (!toScreen.Inverse()) return;
    if (graphic->IsPixelAligned()) toScreen.origin = NearestPixel(toScreen.origin, pixelScale);

    // Collected apart, so a graphic that throws in its Draw or in a modifier adds nothing to
    // `list`.
    DrawList pieces;
    graphic->Draw(pieces, rect, std::max(toScreen.xAxis.Length(), toScreen.yAxis.Length()) * pixelScale);
    ApplyModifiers(graphic->GetNode(), pieces);
    for (Batch& piece : pieces) {
        piece.clip = presentation.clip;
        for (Vertex& vertex : piece.vertices) {
            vertex.position = toScreen * vertex.position;
            // Clamping before the tint as well keeps an overbright channel from cancelling it: 1.5
            // under a tint of 0.5 gives 0.5, not 0.75.
            vertex.color = Clamped(Clamped(vertex.color) * presentation.tint);
        }
        if (IsInsideClip(piece)) Append(list, std::move(piece));
    }
}

}  // namespace

DrawList DrawScreen() {
    const float pixelScale = Runtime::Current().GetPlatform().display.PixelScale();
    DrawList list;
    for (const Shown& shown : CollectShown())
        RunGuarded(shown.graphic, [&] { Draw(shown, pixelScale, list); });
    return list;
}

// What shows as soon as `root` does is asked for last: a display that runs short of room lets go first of
// what was asked for first.
void PrepareToDraw(const Node& root) {
    std::vector<std::shared_ptr<const Texture>> hidden;
    std::vector<std::shared_ptr<const Texture>> shown;
    for (const Ref<Graphic>& graphic : root.GetAllInChildren<Graphic>(Descendants::All)) {
        bool showsWithRoot = graphic->IsEnabled();
        // Climbs to `root` without testing it; one inactive node on the way is enough to count as
        // hidden.
        for (const Node* node = &graphic->GetNode(); showsWithRoot && node != &root;
             node = &*node->Parent()) {
            showsWithRoot = node->IsActiveSelf();
        }
        graphic->AddPictures(showsWithRoot ? shown : hidden);
    }
    hidden.insert(hidden.end(), shown.begin(), shown.end());
    Runtime::Current().GetPlatform().display.Prepare(hidden);
}

namespace {

std::vector<std::shared_ptr<const Texture>> TexturesOf(const std::vector<Handle<Sprite>>& pictures) {
    std::vector<std::shared_ptr<const Texture>> textures;
    textures.reserve(pictures.size());
    for (const Handle<Sprite>& picture : pictures) textures.push_back(picture->texture);
    return textures;
}

void WaitToDraw(const Object& owner, std::vector<std::shared_ptr<const Texture>> textures, int framesLeft,
                Callback<> then) {
    // Runs `then` when the textures are ready or the frames are used up, possibly before the first
    // call returns. The count falls by one with each wait, so 3 frames allow three waits.
    if (framesLeft <= 0 || Runtime::Current().GetPlatform().display.IsReady(textures)) return then();
    Tween::Wait(owner, kNextFrame)
        .IgnoreTimeScale()
        .Then(
            {&owner, [&owner, textures = std::move(textures), framesLeft, then = std::move(then)]() mutable {
                 WaitToDraw(owner, std::move(textures), framesLeft - 1, std::move(then));
             }});
}

// A part of a tick counts as a whole one; 0 or less means no waiting.
int FramesIn(Seconds longest) {
    return static_cast<int>(std::ceil(longest / kTick));
}

}  // namespace

void PrepareToDraw(const std::vector<Handle<Sprite>>& pictures) {
    Runtime::Current().GetPlatform().display.Prepare(TexturesOf(pictures));
}

bool IsReadyToDraw(const std::vector<Handle<Sprite>>& pictures) {
    return Runtime::Current().GetPlatform().display.IsReady(TexturesOf(pictures));
}

// Does not call Prepare, unlike WhenReadyToUncover, which does so before it waits.
void WhenReadyToDraw(const Object& owner, std::vector<Handle<Sprite>> pictures, Seconds longest,
                     Callback<> then) {
    WaitToDraw(owner, TexturesOf(pictures), FramesIn(longest), std::move(then));
}

namespace {

std::vector<std::shared_ptr<const Texture>> PrepareBeside(const Node& cover) {
    std::vector<std::shared_ptr<const Texture>> beneath;
    // Looks at what is shown at this moment; graphics that appear later are not waited for.
    for (const Shown& shown : CollectShown()) {
        if (!shown.graphic->GetNode().IsWithin(cover)) shown.graphic->AddPictures(beneath);
    }
    Runtime::Current().GetPlatform().display.Prepare(beneath);
    return beneath;
}

}  // namespace

void PrepareToUncover(const Node& cover) {
    PrepareBeside(cover);
}

void WhenReadyToUncover(const Object& owner, const Node& cover, Seconds longest, Callback<> then) {
    WaitToDraw(owner, PrepareBeside(cover), FramesIn(longest), std::move(then));
}

HitMap::HitMap() {
    for (const auto& [graphic, rect, presentation] : CollectShown()) {
        // Transparency is not tested, so a graphic that Draw skips for its alpha can still be hit.
        if (!graphic->raycastTarget || !presentation.takesHits) continue;
        const Rect hitRect = graphic->HitRect(rect);
        // The inverse takes a point into the graphic's own space, where a rotated graphic is an
        // upright rectangle again.
        const std::optional<Affine> toLocal = presentation.toWorld.Inverse();
        if (!toLocal || presentation.toWorld.Bounds(hitRect).Intersection(presentation.clip).IsEmpty())
            continue;
        targets_.push_back({graphic->GetNode(), *toLocal, hitRect, presentation.clip});
    }
}

Ref<Node> HitMap::At(Vec2 point) const {
    // From the end, since the last target lies on top.
    for (const Target& target : targets_ | std::views::reverse) {
        if (target.clip.Contains(point) && target.rect.Contains(target.toLocal * point)) return target.node;
    }
    return nullptr;
}

std::vector<Ref<Node>> HitMap::Nodes() const {
    std::vector<Ref<Node>> nodes;
    nodes.reserve(targets_.size());
    for (const Target& target : targets_) nodes.push_back(target.node);
    return nodes;
}

Pixels CaptureScreen(int downSample) {
    Display& display = Runtime::Current().GetPlatform().display;
    const auto side = [&](float reference) {
        // A side of 1000 at scale 1.5 with downSample 4 gives 1500 / 4 = 375. A downSample below 1
        // counts as 1, and no side falls below 1 pixel.
        return std::max(
            1, static_cast<int>(std::lround(reference * display.PixelScale())) / std::max(1, downSample));
    };
    return display.Capture(DrawScreen(), side(kScreenSize.x), side(kScreenSize.y));
}

void Blur(Pixels& pixels, Axis axis, float radius) {
    const int reach = static_cast<int>(std::lround(radius));
    // A radius under 0.5 rounds to 0 and leaves the pixels as they are.
    if (reach < 1 || pixels.rgba.empty()) return;
    if (axis == Axis::Vertical) return BlurColumns(pixels, reach);
    Pixels turned = Transposed(pixels);
    BlurColumns(turned, reach);
    pixels = Transposed(turned);
}

Rect ScreenSafeArea() {
    const Rect area = Runtime::Current().GetPlatform().display.SafeArea();
    // Measured from the corner of kScreenRect instead of the world's origin.
    return {area.min - kScreenRect.min, area.max - kScreenRect.min};
}

}  // namespace Engine
