/*
 * Builds quads and fans for pictures in a space where y points up, while texture coordinates run
 * down from the top left. `Image::Draw` opens one batch, fits the sprite if asked, and passes the
 * batch to the plain, sliced or filled builder. `RawImage` always adds a single quad.
 */
#include "engine/ui/image.h"

#include <array>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Engine {
namespace {

/// The point of `rect` that shows the texture point `uv`.
Vec2 PointAt(const Rect& rect, Vec2 uv) {
    // The y ends are swapped because `uv.y` 0 is the top: between 0 and 100, a `uv.y` of 0.25
    // gives y 75.
    return {Lerp(rect.min.x, rect.max.x, uv.x), Lerp(rect.max.y, rect.min.y, uv.y)};
}

// The smaller scale wins so that neither side sticks out: 100 by 50 inside 200 by 200 gives min(2,
// 4) = 2, thus 200 by 100. Both sides of `size` must be above zero.
Rect FittedInside(const Rect& rect, Vec2 size) {
    return Rect::Around(rect.Centre(), size * std::min(rect.Size().x / size.x, rect.Size().y / size.y));
}

Vec2 BorderSize(const Sprite& sprite) {
    return {sprite.border.left + sprite.border.right, sprite.border.top + sprite.border.bottom};
}

void AddSliced(Batch& batch, const Rect& rect, Color color, const Sprite& sprite) {
    // Corners shrink, in proportion, where the rectangle is too small for them.
    float shrink = 1;
    // Both axes share one factor, so corners keep their shape. Borders of 20 and 20 in a width of
    // 30 give 0.75, which makes each corner 15 wide.
    for (const Axis axis : kAxes) {
        const float needed = Along(BorderSize(sprite), axis);
        if (needed > 0) shrink = std::min(shrink, Along(rect.Size(), axis) / needed);
    }
    const auto [left, top, right, bottom] = sprite.border;
    const std::array xs{rect.min.x, rect.min.x + left * shrink, rect.max.x - right * shrink, rect.max.x};
    // Listed from top to bottom to match `vs`, which is why a slice takes its lower edge from `row
    // + 1`.
    const std::array ys{rect.max.y, rect.max.y - top * shrink, rect.min.y + bottom * shrink, rect.min.y};
    // The texture cuts ignore `shrink`, so a small corner still shows its whole picture.
    const std::array us{0.0F, left / sprite.size.x, 1 - right / sprite.size.x, 1.0F};
    const std::array vs{0.0F, top / sprite.size.y, 1 - bottom / sprite.size.y, 1.0F};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect slice{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            // A border of zero leaves strips without area; a sprite with no border at all ends up
            // as one quad.
            if (slice.IsEmpty()) continue;
            batch.AddQuad(slice, color, {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}});
        }
    }
}

/// A fan about the centre, through every corner that the sweep has passed.
void AddSweep(Batch& batch, const Rect& rect, Color color, float amount) {
    const auto add = [&](Vec2 uv) { batch.vertices.push_back({PointAt(rect, uv), color, uv}); };
    const auto addRim = [&](float turns) {
        const Vec2 ray{std::sin(turns * 2 * kPi), -std::cos(turns * 2 * kPi)};
        // Dividing by twice the larger part stretches the ray to the edge of the unit square. At
        // 0.125 turns the ray (0.71, -0.71) becomes (0.5, -0.5), which lands on (1, 0), the top
        // right corner.
        add(Vec2{0.5, 0.5} + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    };
    add({0.5, 0.5});
    addRim(0);
    // Corners lie at odd eighths of a turn. An amount of 0.5 passes two of them, giving five
    // vertices with the centre and both ends, and so three triangles.
    for (const float corner : {0.125F, 0.375F, 0.625F, 0.875F}) {
        if (corner < amount) addRim(corner);
    }
    addRim(amount);
    // The indices count from 0, so the batch must have no vertices when the sweep starts.
    for (int rim = 2; rim < static_cast<int>(batch.vertices.size()); ++rim) {
        batch.indices.insert(batch.indices.end(), {0, rim - 1, rim});
    }
}

void AddFilled(Batch& batch, const Rect& rect, Color color, Image::FillFrom from, float amount) {
    // The rectangle and the texture are cut alike, so filling uncovers the picture instead of
    // squeezing it. From the right, 0.25 keeps `uv` x from 0.75 to 1.
    Rect uv{{0, 0}, {1, 1}};
    switch (from) {
        case Image::FillFrom::Left: uv.max.x = amount; break;
        case Image::FillFrom::Right: uv.min.x = 1 - amount; break;
        case Image::FillFrom::Top: uv.max.y = amount; break;
        case Image::FillFrom::Bottom: uv.min.y = 1 - amount; break;
        case Image::FillFrom::Clockwise: return AddSweep(batch, rect, color, amount);
    }
    // The larger `uv.y` is the lower edge, so it goes into the rectangle's minimum.
    batch.AddQuad({PointAt(rect, {uv.min.x, uv.max.y}), PointAt(rect, {uv.max.x, uv.min.y})}, color, uv);
}

}  // namespace

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);

void Image::SetNativeSize() {
    if (sprite) GetNode().SetSize(sprite->size);
}

Tween Image::TweenFillAmount(float end, Seconds length) {
    return Tween::To(
        *this, [this] { return fillAmount; }, [this](float value) { fillAmount = value; }, end, length);
}

float Image::PreferredSize(Axis axis) {
    if (!sprite) return 0;
    // With a border, the preferred size is only what the corners need: 8 and 8 give 16, however
    // wide the sprite is.
    const bool stretches = type == Type::Sliced && BorderSize(*sprite) != Vec2{};
    return Along(stretches ? BorderSize(*sprite) : sprite->size, axis);
}

void Image::Draw(DrawList& out, const Rect& rect, float /*pixelsPerUnit*/) {
    // Leaving before the batch is added keeps empty ones out of the list.
    if (rect.IsEmpty() || (type == Type::Filled && fillAmount <= 0)) return;
    Batch& batch = out.emplace_back(Batch{.texture = sprite ? sprite->texture : nullptr});
    const Rect shown = sprite && preserveAspect ? FittedInside(rect, sprite->size) : rect;
    if (type == Type::Filled) {
        // The upper limit keeps the cut inside the texture; zero and below have already returned.
        AddFilled(batch, shown, color, fillFrom, std::min(fillAmount, 1.0F));
    } else if (type == Type::Sliced && sprite) {
        AddSliced(batch, shown, color, *sprite);
    } else {
        batch.AddQuad(shown, color);
    }
}

void Image::AddPictures(std::vector<std::shared_ptr<const Texture>>& out) const {
    if (sprite) out.push_back(sprite->texture);
}

void Image::Load(Fields& fields) {
    Graphic::Load(fields);
    fields.Read("sprite", sprite);
    fields.Read("type", type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    using enum FillFrom;
    fields.Read(
        "fillFrom", fillFrom,
        {{"Left", Left}, {"Right", Right}, {"Bottom", Bottom}, {"Top", Top}, {"Clockwise", Clockwise}});
    fields.Read("fillAmount", fillAmount);
    fields.Read("preserveAspect", preserveAspect);
}

void RawImage::Draw(DrawList& out, const Rect& rect, float /*pixelsPerUnit*/) {
    out.emplace_back(Batch{.texture = texture}).AddQuad(rect, color, uvRect);
}

void RawImage::AddPictures(std::vector<std::shared_ptr<const Texture>>& out) const {
    if (texture) out.push_back(texture);
}

void RawImage::Load(Fields& fields) {
    Graphic::Load(fields);
    Handle<Sprite> picture;
    fields.Read("texture", picture);
    // Only the sprite's texture is kept; its size and border play no part.
    if (picture) texture = picture->texture;
}

}  // namespace Engine
