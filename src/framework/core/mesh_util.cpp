/*
 * Reads and writes the "_Color" entry in a renderer's property blocks, one block per material
 * index. The overloads for a node find its renderer first and start at material 0.
 */
#include "framework/core/mesh_util.h"

namespace Kestrune::MeshUtil {

using namespace Engine;

namespace {

constexpr const char* kColorProperty = "_Color";

// The pointer leads into the renderer's own map, so it must not be kept once that entry may be
// erased.
const Color* ColorOf(const Renderer& renderer, int index) {
    const auto block = renderer.propertyBlocks.find(index);
    if (block == renderer.propertyBlocks.end()) return nullptr;
    const auto color = block->second.find(kColorProperty);
    return color == block->second.end() ? nullptr : &color->second;
}

// Compares the squared distance, so colours count as equal when less than about 0.00001 apart. One
// step of 1/255 in a channel is well above that.
bool IsNearly(Color one, Color other) {
    const auto square = [](float value) { return value * value; };
    return square(one.r - other.r) + square(one.g - other.g) + square(one.b - other.b) +
               square(one.a - other.a) <
           1e-10F;
}

}  // namespace

Ref<Renderer> GetRenderer(const Node& node) {
    if (const auto plain = node.TryGet<MeshRenderer>()) return plain;
    return node.TryGet<SkinnedMeshRenderer>();
}

void ChangeMaterialColor(const Ref<Renderer>& renderer, Color color, int index) {
    if (!renderer) return;
    for (; index < std::ssize(renderer->materials); ++index) {
        // Ends the whole loop, not just this step: with material 0 already in `color`, the later
        // ones are not looked at.
        if (const Color* present = ColorOf(renderer, index); present && IsNearly(*present, color)) return;
        renderer->propertyBlocks[index][kColorProperty] = color;
    }
}

void ChangeMaterialColor(const Node& node, Color color) {
    ChangeMaterialColor(GetRenderer(node), color, 0);
}

Color GetMaterialColor(const Node& node) {
    const Ref<Renderer> renderer = GetRenderer(node);
    const Color* color = renderer ? ColorOf(renderer, 0) : nullptr;
    return color ? *color : kClear;
}

}  // namespace Kestrune::MeshUtil
