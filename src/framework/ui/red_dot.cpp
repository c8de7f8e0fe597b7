/*
 * Keeps a tree of flagged ids and shows or hides the dots registered under them. A changed flag
 * starts a walk from its id up to the root, and the dots met on the way ask IsActive, which
 * searches back down the tree. Links, flags and dots live in separate maps, so a flag may be set
 * before its dot exists.
 */
#include "framework/ui/red_dot.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr int kNoDot = 0;
// Id 1 is a root and id 2 its child, so a flag on 2 also lights the dots of 1.
constexpr std::array kBuiltInTree{RedDotData{1, kNoDot}, RedDotData{2, 1}};

/// A copy, which may be walked while the map changes; the default value for an id that it lacks.
template <class Value>
Value ValueOf(const std::map<int, Value>& map, int dotId) {
    const auto found = map.find(dotId);
    return found == map.end() ? Value{} : found->second;
}

}  // namespace

REGISTER_COMPONENT(ARedDot);

void ARedDot::Load(Fields& fields) {
    fields.Read("DotId", DotId);
}

void ARedDot::SetRedDotId(int value) {
    // Leaves the old id before joining the new one, or the dot would stay listed under both.
    RedDotManager::instance().UnRegisterRedDot(std::exchange(DotId, value), *this);
    RedDotManager::instance().RegisterRedDot(DotId, *this);
}

void ARedDot::RefreshActive() const {
    GetNode().SetActive(RedDotManager::instance().IsActive(DotId));
}

void ARedDot::OnDestroy() {
    RedDotManager::instance().UnRegisterRedDot(DotId, *this);
}

void RedDotManager::Init() {
    childDic.clear();
    parentDic.clear();
    boolDic.clear();
    cpDic.clear();
    InitRegister();
}

void RedDotManager::InitRegister() {
    for (const RedDotData& edge : kBuiltInTree) CreateRegister(edge);
}

void RedDotManager::CreateRegister(RedDotData temp) {
    // A root needs no entry: a missing parent reads as 0, which ends the walk up.
    if (temp.ParentID == kNoDot) return;
    parentDic[temp.ID] = temp.ParentID;
    childDic[temp.ParentID].push_back(temp.ID);
}

void RedDotManager::RegisterRedDot(int dotId, ARedDot& reddot) {
    // No flag or child is stored for id 0, so such a dot hides itself.
    if (dotId == kNoDot) return reddot.RefreshActive();
    // Keeps a dot that registers again under the same id from being listed twice.
    UnRegisterRedDot(dotId, reddot);
    cpDic[dotId].emplace_back(reddot);
    RefreshRedDot(dotId);
}

void RedDotManager::UnRegisterRedDot(int dotId, const ARedDot& redDot) {
    if (const auto dots = cpDic.find(dotId); dots != cpDic.end()) {
        std::erase_if(dots->second, [&](const Ref<ARedDot>& each) { return each == &redDot; });
    }
}

bool RedDotManager::IsActive(int dotId) const {
    // The links must form no cycle, or neither this recursion nor the walk up would end.
    return ValueOf(boolDic, dotId) ||
           std::ranges::any_of(ValueOf(childDic, dotId), [this](int child) { return IsActive(child); });
}

void RedDotManager::SetAcive(int dotId, bool show) {
    if (dotId == kNoDot) return;
    const auto [flag, isNew] = boolDic.try_emplace(dotId, show);
    // The first flag of an id refreshes even when it is false; later only a change does.
    if (isNew || std::exchange(flag->second, show) != show) RefreshRedDot(dotId);
}

void RedDotManager::RefreshRedDot(int dotId) const {
    for (int id = dotId; id != kNoDot; id = ValueOf(parentDic, id)) {
        for (const Ref<ARedDot>& dot : ValueOf(cpDic, id)) {
            if (dot) dot->RefreshActive();
        }
    }
}

}  // namespace Kestrune
