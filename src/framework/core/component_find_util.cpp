/*
 * Keeps, for each node id, a map from path to the object found there. Find() asks that map first,
 * then searches the node and stores what it found. A miss is not stored, so a child added later
 * can still be found. Entries stay until Destroy() drops all those of the node at once.
 */
#include "framework/core/component_find_util.h"

#include <map>
#include <unordered_map>

#include "framework/core/singleton.h"

namespace Kestrune::ComponentFindUtil {

using namespace Engine;

namespace {

struct Cache final : Singleton<Cache> {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::unordered_map<OwnerId, std::map<std::string, Ref<Object>, std::less<>>> byNode;
};

}  // namespace

Ref<Object> GetCache(std::string_view path, const Node& node) {
    const auto& byNode = Cache::instance().byNode;
    const auto paths = byNode.find(node.Id());
    if (paths == byNode.end()) return nullptr;
    const auto entry = paths->second.find(path);
    return entry == paths->second.end() ? nullptr : entry->second;
}

void SetCache(std::string_view path, const Node& node, Object& found) {
    Cache::instance().byNode[node.Id()].emplace(path, found);
}

void Destroy(const Node& node) {
    Cache::instance().byNode.erase(node.Id());
}

Ref<Node> Find(std::string_view path, const Node& node) {
    // An entry that is not a Node, such as a component stored by the Find template, falls through
    // to a new search, and SetCache() then leaves that entry in place.
    if (const auto cached = GetCache(path, node).As<Node>()) return cached;
    const auto child = node.Find(path);
    if (child) SetCache(path, node, *child);
    return child;
}

}  // namespace Kestrune::ComponentFindUtil
