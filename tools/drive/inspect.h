// Looking at the scene without touching it: nodes by the end of their path, what shows, and what it says.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace Kestrune::Drive {

using Nodes = std::vector<Engine::Ref<Engine::Node>>;

/// The nodes whose path ends in these names. Those that are active in the hierarchy come first, then those
/// with the fewest inactive nodes above them.
Nodes FindNodes(std::string_view path);
/// For a path that matches nothing: says so, and names what may have been meant.
std::string DescribeMissing(std::string_view path);
/// The last few names of its path.
std::string ShortPath(const Engine::Node& node);
std::string Describe(const Engine::Rect& rect);

/// Empty if the node is active in the hierarchy.
std::string WhyInactive(const Engine::Node& node);
/// Empty if it is active, its graphic (if it has one) is enabled and no group has faded it out.
std::string WhyHidden(const Engine::Node& node);
/// The enabled labels at and below the node.
std::vector<std::string> TextsOf(const Engine::Node& node);

/// A line a node, with its rectangle and the state of its components.
void Dump(const Engine::Node& node, Engine::Descendants which, std::ostream& out);

}  // namespace Kestrune::Drive
