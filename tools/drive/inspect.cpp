/*
 * Finds nodes by the end of their path and puts their state into words. `FindNodes` walks the
 * whole tree under the current runtime's root, so a runtime must exist, and sorts the likeliest
 * match to the front. The Why functions answer with a phrase to follow a node's name, or with
 * empty text if there is nothing to say. None of this changes the scene.
 */
#include "drive/inspect.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Kestrune::Drive {

using namespace Engine;

namespace {

// Matches whole names from the node upwards. For `Items/Syringe`, a node `Syringe` leaves
// `Items/`, and its parent is then held against `Items`. A node named `ringe` leaves
// `Items/Syr`-like remains with no slash at the end, and fails.
bool PathEndsIn(const Node& node, std::string_view path) {
    if (!path.ends_with(node.Name())) return false;
    path.remove_suffix(node.Name().size());
    if (path.empty()) return true;
    return path.back() == '/' && node.Parent() && PathEndsIn(*node.Parent(), path.substr(0, path.size() - 1));
}

// Depth first, a parent before its children. The node passed in is not tested itself, so the root
// is never found.
void Collect(const Node& parent, std::string_view path, Nodes& found) {
    for (const auto& child : parent.OwnedChildren()) {
        if (PathEndsIn(*child, path)) found.emplace_back(*child);
        Collect(*child, path, found);
    }
}

// Counts the node itself and everything above it, so 0 means active in the hierarchy.
int InactiveCount(const Ref<Node>& node) {
    return node ? (node->IsActiveSelf() ? 0 : 1) + InactiveCount(node->Parent()) : 0;
}

std::string Listed(const Nodes& nodes, auto nameOf) {
    constexpr std::size_t kMostListed = 24;
    std::vector<std::string> names;
    for (const auto& node : nodes) {
        if (names.size() < kMostListed) names.push_back(nameOf(*node));
    }
    // The dots show that the list was cut: 30 nodes give 24 names and then the dots.
    return fmt::format("{}{}", fmt::join(names, ", "), nodes.size() > kMostListed ? ", ..." : "");
}

// The casts do not exclude each other, so one component can gather several marks. A disabled
// graphic that takes hits at half opacity reads `(off)(hit)(alpha 0.50)` after its class name. A
// graphic's alpha is given only below 1, but a group's always.
std::string StateOf(const Component& component) {
    std::string state = ClassName(typeid(component));
    if (!component.IsEnabled()) state += "(off)";
    if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
        if (graphic->raycastTarget) state += "(hit)";
        if (graphic->color.a < 1) state += fmt::format("(alpha {:.2f})", graphic->color.a);
    }
    if (const auto* text = dynamic_cast<const Text*>(&component))
        state += fmt::format(" \"{}\"", text->GetText());
    if (const auto* group = dynamic_cast<const CanvasGroup*>(&component))
        state += fmt::format("(alpha {:.2f})", group->alpha);
    if (const auto* control = dynamic_cast<const Selectable*>(&component);
        control && !control->IsInteractable()) {
        state += "(not interactable)";
    }
    return state;
}

void DumpBelow(const Node& node, Descendants which, int depth, std::ostream& out) {
    out << fmt::format("{:{}}{}{}  {}  at {:.0f} {:.0f} ", "", 2 * depth, node.Name(),
                       node.IsActiveSelf() ? "" : " [inactive]", Describe(node.WorldBounds()),
                       node.anchoredPosition.x, node.anchoredPosition.y);
    for (const auto& component : node.Components()) out << ' ' << StateOf(*component);
    out << '\n';
    // An inactive node still gets its own line; only what lies below it is left out.
    if (which == Descendants::Active && !node.IsActiveSelf()) return;
    for (const auto& child : node.OwnedChildren()) DumpBelow(*child, which, depth + 1, out);
}

}  // namespace

Nodes FindNodes(std::string_view path) {
    Nodes found;
    Collect(Runtime::Current().Root(), path, found);
    // Stable, so that equals stay in tree order. Callers take `front()` and rely on its being
    // active if any match is.
    std::ranges::stable_sort(found, {}, InactiveCount);
    return found;
}

// Two guesses, in this order: the last name exists under some other parent, or the parent exists
// without such a child. For `Items/Syrinj` the second lists what `Items` holds, which shows up a
// misspelling.
std::string DescribeMissing(std::string_view path) {
    std::string message = fmt::format("no node's path ends in {}", path);
    const std::size_t slash = path.rfind('/');
    // A lone name has no parent to look into, and the search for it has already failed.
    if (slash == std::string_view::npos) return message;
    if (const Nodes namesakes = FindNodes(path.substr(slash + 1)); !namesakes.empty()) {
        return fmt::format("{}; there is {}", message, Listed(namesakes, ShortPath));
    }
    if (const Nodes parents = FindNodes(path.substr(0, slash)); !parents.empty()) {
        return fmt::format("{}; {} holds {}", message, ShortPath(*parents.front()),
                           Listed(parents.front()->Children(), [](const Node& node) { return node.Name(); }));
    }
    return message;
}

std::string ShortPath(const Node& node) {
    constexpr int kNames = 4;
    std::string path = node.Name();
    Ref<Node> above = node.Parent();
    // Stops short of the root, whose name would tell nothing. `Root/A/B/C/D/E` gives `B/C/D/E`,
    // and `Root/A` gives `A`.
    for (int names = 1; names < kNames && above && above->Parent(); ++names, above = above->Parent()) {
        path.insert(0, above->Name() + '/');
    }
    return path;
}

std::string Describe(const Rect& rect) {
    return fmt::format("x {:.0f}..{:.0f} y {:.0f}..{:.0f}", rect.min.x, rect.max.x, rect.min.y, rect.max.y);
}

std::string WhyInactive(const Node& node) {
    if (node.IsActiveInHierarchy()) return {};
    const Node* inactive = &node;
    while (inactive->IsActiveSelf() && inactive->Parent()) inactive = inactive->Parent().Get();
    // The climb ends at the nearest node that is itself switched off, which is the first one to
    // switch on.
    return inactive == &node ? "is inactive" : fmt::format("is under the inactive {}", ShortPath(*inactive));
}

std::string WhyHidden(const Node& node) {
    if (!node.IsActiveInHierarchy()) return WhyInactive(node);
    // Only a graphic on this very node counts, not those of its children.
    if (const Graphic* graphic = node.Peek<Graphic>(); graphic && !graphic->IsEnabled())
        return "has its graphic disabled";
    // A group fades everything below it, so each ancestor is asked as well. Only an alpha of 0
    // hides: a node that is partly faded still shows.
    for (const Node* each = &node; each != nullptr; each = each->Parent().Get()) {
        const CanvasGroup* group = each->Peek<CanvasGroup>();
        if (group && group->IsEnabled() && group->alpha <= 0)
            return fmt::format("is faded out by {}", ShortPath(*each));
    }
    return {};
}

std::vector<std::string> TextsOf(const Node& node) {
    std::vector<std::string> texts;
    for (const Ref<Text>& label : node.GetAllInChildren<Text>()) {
        // An enabled label with empty text still counts, and yields an empty entry.
        if (label->IsEnabled()) texts.push_back(label->GetText());
    }
    return texts;
}

void Dump(const Node& node, Descendants which, std::ostream& out) {
    DumpBelow(node, which, 0, out);
}

}  // namespace Kestrune::Drive
