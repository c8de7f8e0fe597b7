// Whether one node lies in an area around or in front of another, and red meshes that show those areas. A
// node faces into the screen, along z. Angles are in degrees.
#pragma once

#include "engine/scene/node.h"

namespace Kestrune::RangeUtil {

bool Circle(const Engine::Node& from, const Engine::Node& target, float radius);
bool Sector(const Engine::Node& from, const Engine::Node& target, float distance, float angle);
bool Rectangle(const Engine::Node& from, const Engine::Node& target, float distance, float width);

// Each adds the child "AttackArea", whose mesh is in world coordinates.
Engine::Ref<Engine::Node> DrawCircleArea(Engine::Node& node, float radius);
Engine::Ref<Engine::Node> DrawSectorArea(Engine::Node& node, float distance, float angle);
Engine::Ref<Engine::Node> DrawRectangleArea(Engine::Node& node, float distance, float width);

}  // namespace Kestrune::RangeUtil
