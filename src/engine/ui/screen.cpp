#include "engine/ui/screen.h"

#include <algorithm>
#include <cmath>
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

void Collect(const Node& node, const Rect& parentRect, Presentation presentation, std::vector<Shown>& out) {
    if (!node.IsActiveSelf()) return;
    const Rect rect = node.LocalRect(parentRect);
    presentation.toWorld = presentation.toWorld * node.LocalToParent(parentRect);
    for (const auto& component : node.Components()) {
        if (!component->IsEnabled()) {
            if (dynamic_cast<GraphicRaycaster*>(component.get()) != nullptr) presentation.takesHits = false;
        } else if (const auto* effect = dynamic_cast<PresentationEffect*>(component.get())) {
            effect->Affect(presentation, rect);
        }
    }
    for (const auto& component : node.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->IsEnabled()) out.push_back({graphic, rect, presentation});
    }
    for (const auto& child : node.OwnedChildren()) Collect(*child, rect, presentation, out);
}

/// Bottom to top.
std::vector<Shown> CollectShown() {
    std::vector<Shown> shown;
    for (const auto& node : Runtime::Current().Root().OwnedChildren()) Collect(*node, kScreenRect, {}, shown);
    std::ranges::stable_sort(shown, {}, [](const Shown& each) { return each.presentation.sortingOrder; });
    return shown;
}

Color Clamped(Color color) {
    const auto unit = [](float channel) { return std::clamp(channel, 0.0F, 1.0F); };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

Vec2 NearestPixel(Vec2 point, float pixelScale) {
    const Vec2 pixel = (point - kScreenRect.min) * pixelScale;
    return Vec2{std::round(pixel.x), std::round(pixel.y)} / pixelScale + kScreenRect.min;
}

void ApplyModifiers(const Node& node, DrawList& pieces) {
    for (const auto& component : node.Components()) {
        auto* modifier = dynamic_cast<MeshModifier*>(component.get());
        if (modifier == nullptr || !modifier->IsEnabled()) continue;
        for (Batch& piece : pieces) modifier->ModifyMesh(piece.vertices);
    }
}

bool IsInsideClip(const Batch& batch) {
    if (batch.vertices.empty()) return false;
    Rect bounds{batch.vertices.front().position, batch.vertices.front().position};
    for (const Vertex& vertex : batch.vertices) bounds = bounds.Union({vertex.position, vertex.position});
    return !bounds.Intersection(batch.clip).IsEmpty();
}

/// Joins `piece` to the last batch where the renderer could not tell them apart.
void Append(DrawList& list, Batch&& piece) {
    if (list.empty() || list.back().texture != piece.texture || list.back().clip != piece.clip) {
        list.push_back(std::move(piece));
        return;
    }
    Batch& last = list.back();
    const int base = static_cast<int>(last.vertices.size());
    for (const int index : piece.indices) last.indices.push_back(base + index);
    last.vertices.insert(last.vertices.end(), piece.vertices.begin(), piece.vertices.end());
}

void Draw(const Shown& shown, float pixelScale, DrawList& list) {
    const auto& [graphic, rect, presentation] = shown;
    if (graphic->color.a <= 0 || presentation.tint.a <= 0 || presentation.clip.IsEmpty()) return;
    Affine toScreen = presentation.feedback * presentation.toWorld;
    if (!toScreen.Inverse()) return;
    if (graphic->IsPixelAligned()) toScreen.origin = NearestPixel(toScreen.origin, pixelScale);

    DrawList pieces;
    graphic->Draw(pieces, rect, std::max(toScreen.xAxis.Length(), toScreen.yAxis.Length()) * pixelScale);
    ApplyModifiers(graphic->GetNode(), pieces);
    for (Batch& piece : pieces) {
        piece.clip = presentation.clip;
        for (Vertex& vertex : piece.vertices) {
            vertex.position = toScreen * vertex.position;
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

void WaitToDraw(const Object& owner, std::vector<Handle<Sprite>> pictures, int framesLeft, Callback<> then) {
    if (framesLeft <= 0 || IsReadyToDraw(pictures)) return then();
    Tween::Wait(owner, kNextFrame)
        .IgnoreTimeScale()
        .Then(
            {&owner, [&owner, pictures = std::move(pictures), framesLeft, then = std::move(then)]() mutable {
                 WaitToDraw(owner, std::move(pictures), framesLeft - 1, std::move(then));
             }});
}

}  // namespace

void PrepareToDraw(const std::vector<Handle<Sprite>>& pictures) {
    Runtime::Current().GetPlatform().display.Prepare(TexturesOf(pictures));
}

bool IsReadyToDraw(const std::vector<Handle<Sprite>>& pictures) {
    return Runtime::Current().GetPlatform().display.IsReady(TexturesOf(pictures));
}

void WhenReadyToDraw(const Object& owner, std::vector<Handle<Sprite>> pictures, Seconds longest,
                     Callback<> then) {
    WaitToDraw(owner, std::move(pictures), static_cast<int>(std::ceil(longest / kTick)), std::move(then));
}

HitMap::HitMap() {
    for (const auto& [graphic, rect, presentation] : CollectShown()) {
        if (!graphic->raycastTarget || !presentation.takesHits) continue;
        const Rect hitRect = graphic->HitRect(rect);
        const std::optional<Affine> toLocal = presentation.toWorld.Inverse();
        if (!toLocal || presentation.toWorld.Bounds(hitRect).Intersection(presentation.clip).IsEmpty())
            continue;
        targets_.push_back({graphic->GetNode(), *toLocal, hitRect, presentation.clip});
    }
}

Ref<Node> HitMap::At(Vec2 point) const {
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
        return std::max(
            1, static_cast<int>(std::lround(reference * display.PixelScale())) / std::max(1, downSample));
    };
    return display.Capture(DrawScreen(), side(kScreenSize.x), side(kScreenSize.y));
}

void Blur(Pixels& pixels, Axis axis, float radius) {
    constexpr int kChannels = 4;
    const int reach = static_cast<int>(std::lround(radius));
    if (reach < 1 || pixels.rgba.empty()) return;
    const bool alongRows = axis == Axis::Horizontal;
    const int length = alongRows ? pixels.width : pixels.height;
    const int lineCount = alongRows ? pixels.height : pixels.width;
    const std::ptrdiff_t step = std::ptrdiff_t{alongRows ? 1 : pixels.width} * kChannels;
    const std::ptrdiff_t lineStep = std::ptrdiff_t{alongRows ? pixels.width : 1} * kChannels;
    const int window = 2 * reach + 1;

    // A running mean, in which the pixels at the ends stand in for those beyond them.
    const std::vector<std::uint8_t> source = pixels.rgba;
    for (int line = 0; line < lineCount; ++line) {
        for (int channel = 0; channel < kChannels; ++channel) {
            const std::uint8_t* in = source.data() + line * lineStep + channel;
            std::uint8_t* out = pixels.rgba.data() + line * lineStep + channel;
            const auto at = [&](int index) { return in[std::clamp(index, 0, length - 1) * step]; };
            int sum = 0;
            for (int index = -reach; index <= reach; ++index) sum += at(index);
            for (int index = 0; index < length; ++index) {
                out[index * step] = static_cast<std::uint8_t>((sum + reach) / window);
                sum += at(index + reach + 1) - at(index - reach);
            }
        }
    }
}

Rect ScreenSafeArea() {
    const Rect area = Runtime::Current().GetPlatform().display.SafeArea();
    return {area.min - kScreenRect.min, area.max - kScreenRect.min};
}

}  // namespace Engine
