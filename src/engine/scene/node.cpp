/*
 * Carries nodes through adoption, activity changes, reparenting and destruction, and does the
 * arithmetic that places them. A parent's list owns the node and `parent_` points back, so `Adopt`
 * and `Detach` change both together. Activity is pushed down the tree into stored flags, while
 * rectangles and transforms are worked out on request by climbing to the parents.
 * `RefreshActivity` and `DestroyNow` collect `Ref`s first and test each before use, because one
 * hook may end a component still to come.
 */
#include "engine/scene/node.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

template <class T>
auto Position(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    return std::ranges::find(list, item, &std::unique_ptr<T>::get) - list.begin();
}

// `item` must be in `list`: otherwise `place` is the end, which can be neither read nor erased.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* item) {
    const auto place = list.begin() + Position(list, item);
    std::unique_ptr<T> taken = std::move(*place);
    list.erase(place);
    return taken;
}

}  // namespace

Ref<Node> Node::Create(std::string name) {
    return Create(std::move(name), Runtime::Current().Root());
}

Ref<Node> Node::Create(std::string name, Node& parent) {
    Node& node = parent.Adopt(std::unique_ptr<Node>(new Node(std::move(name))));
    // A new node starts out inactive in the hierarchy; this takes up the parent's state now that
    // `parent_` is set.
    node.RefreshActivity();
    return node;
}

Node::~Node() = default;

void Node::Destroy() {
    Runtime::Current().doomedNodes_.emplace_back(this);
}

void Node::DestroyNow() {
    // A hook below may destroy this node again; that second call returns here.
    if (std::exchange(dying_, true)) return;
    // Finishes the whole subtree before `ExpireTree` ends its handles. `ExpireTree` calls `Finish`
    // once more, which also reaches components that a hook added meanwhile.
    for (const auto& component : GetAllInChildren<Component>(Descendants::All)) {
        if (component) component->Finish();
    }
    ExpireTree();
    // The graveyard takes ownership, so this object outlives the call. A node without a parent has
    // no list to leave.
    if (parent_ != nullptr) Runtime::Current().graveyard_.push_back(Detach());
}

void Node::ExpireTree() {
    Expire();
    dying_ = true;
    activeInHierarchy_ = false;
    for (const auto& component : components_) {
        component->Finish();
        component->Expire();
    }
    for (const auto& child : children_) child->ExpireTree();
}

std::string Node::Path() const {
    const bool isTopLevel = parent_ == nullptr || (parent_->parent_ == nullptr && parent_->name_.empty());
    return isTopLevel ? name_ : parent_->Path() + "/" + name_;
}

void Node::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActivity();
}

void Node::RefreshActivity() {
    // The flags change first, so that every hook sees the tree as it will be.
    std::vector<Ref<Component>> affected;
    SpreadActivity(affected);
    for (const auto& component : affected) {
        if (component) component->Synchronise();
    }
}

void Node::SpreadActivity(std::vector<Ref<Component>>& affected) {
    const bool active = activeSelf_ && parent_ != nullptr && parent_->activeInHierarchy_;
    // An unchanged flag ends the walk, since the flags below depend only on it and on their own
    // switches: hiding a child of a hidden panel stops here. The flag must change before the
    // children are visited, as they read it.
    if (std::exchange(activeInHierarchy_, active) == active) return;
    for (const auto& component : components_) {
        if (!active) component->StopAllRoutines();
        affected.emplace_back(*component);
    }
    for (const auto& child : children_) child->SpreadActivity(affected);
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
    return TakeOut(std::exchange(parent_, nullptr)->children_, this);
}

void Node::SetParent(Node& parent, Keep keep) {
    if (parent.IsWithin(*this)) throw Error("'{}' cannot be put inside itself", Path());
    if (&parent == parent_) return;
    // Both depend on the old parent, so they are read before the move.
    const Affine world = LocalToWorld();
    const Vec2 size = Size();
    parent.Adopt(Detach());
    // Without an inverse, as under a zero scale, the local values stay as they were.
    if (const auto toParent = parent.LocalToWorld().Inverse(); keep == Keep::World && toParent) {
        const Affine local = *toParent * world;
        // A negative determinant means a flip, which is put on x. The angle then comes from the y
        // axis, which that flip leaves alone. Axes (-2, 0) and (0, 1) have determinant -2 and give
        // scale (-2, 1) and rotation 0.
        const bool mirrored = local.xAxis.x * local.yAxis.y < local.xAxis.y * local.yAxis.x;
        scale = {local.xAxis.Length() * (mirrored ? -1.0F : 1.0F), local.yAxis.Length()};
        rotation = std::atan2(-local.yAxis.x, local.yAxis.y) * 180 / kPi;
        SetSize(size);
        SetLocalPosition(local.origin);
    }
    RefreshActivity();
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ != nullptr && parent_->IsWithin(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(*child);
    return children;
}

Ref<Node> Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("'{}' has no child {}", Path(), index);
    return *children_[static_cast<std::size_t>(index)];
}

Ref<Node> Node::Child(std::string_view path) const {
    if (Ref<Node> found = Find(path)) return found;
    throw Error("'{}' has no child '{}'", Path(), path);
}

Ref<Node> Node::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Node*>(this);
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (name == ".") return Find(rest);
    if (name == "..") return parent_ != nullptr ? parent_->Find(rest) : nullptr;
    for (const auto& child : children_) {
        if (child->name_ != name) continue;
        // Siblings may share a name: for `panel/Button`, a first `panel` without a `Button` leads
        // on to the next one.
        if (Ref<Node> found = child->Find(rest)) return found;
    }
    return nullptr;
}

Ref<Node> Node::FindDescendant(std::string_view name) const {
    // Breadth first, so a child wins over a grandchild of the same name. The index survives a
    // reallocation by `push_back`; an iterator would not.
    std::vector<const Node*> queue{this};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->children_) {
            if (child->name_ == name) return *child;
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    return static_cast<int>(Position(Parent()->children_, this));
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = Parent()->children_;
    // Taken out first, so `index` counts the list without this node. Among 4 siblings,
    // `SetAsLastSibling` passes 4 and the clamp makes it 3, the end.
    std::unique_ptr<Node> self = TakeOut(siblings, this);
    siblings.insert(siblings.begin() + std::clamp(index, 0, parent_->ChildCount()), std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(Parent()->ChildCount());
}

Ref<Component> Node::Add(std::string_view className) {
    const ComponentClass* type = Registry::Find(className);
    if (type == nullptr || type->create == nullptr) throw Error("there is no class '{}' to add", className);
    std::unique_ptr<Component> component = type->create();
    Ref<Component> handle = *component;
    Attach(std::move(component));
    return handle;
}

// `node_` is set first because `Synchronise` may run the creation hook, which may need the node.
void Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    components_.emplace_back(std::move(component))->Synchronise();
}

std::unique_ptr<Component> Node::Detach(const Component& component) {
    return TakeOut(components_, &component);
}

std::vector<Component*> Node::ComponentsInChildren(Descendants which) const {
    std::vector<Component*> found;
    const auto visit = [&](const auto& self, const Node& node) -> void {
        for (const auto& component : node.components_) found.push_back(component.get());
        for (const auto& child : node.children_) {
            // Goes by the child's own flag, so a search from a hidden node still works, and a
            // child switched off leaves out all below it.
            if (which == Descendants::All || child->activeSelf_) self(self, *child);
        }
    };
    visit(visit, *this);
    return found;
}

void Node::ThrowMissing(const std::type_info& type) const {
    throw Error("'{}' has no {}", Path(), ClassName(type));
}

void Node::FillParent() {
    anchorMin = anchoredPosition = sizeDelta = {};
    anchorMax = {1, 1};
}

Rect Node::ParentRect() const {
    return parent_ != nullptr ? parent_->LocalRect() : Rect{};
}

Vec2 Node::AnchorPoint(const Rect& parentRect) const {
    return parentRect.min + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Rect Node::LocalRect(const Rect& parentRect) const {
    const Vec2 size = parentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
    // The pivot lies at (0, 0): a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-size * pivot, size - size * pivot};
}

Rect Node::LocalRect() const {
    // With equal anchors the parent's size would be multiplied by zero, so the climb to it is
    // skipped.
    return LocalRect(anchorMin == anchorMax ? Rect{} : ParentRect());
}

Vec2 Node::Size() const {
    return ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
}

void Node::SetSize(Vec2 size) {
    // Solves `Size` for `sizeDelta`: a width of 280, stretched over a parent of 300, gives -20.
    sizeDelta = size - ParentRect().Size() * (anchorMax - anchorMin);
}

Vec2 Node::LocalPosition() const {
    return AnchorPoint(ParentRect()) + anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    anchoredPosition = position - AnchorPoint(ParentRect());
}

Vec2 Node::WorldPosition() const {
    return LocalToWorld().origin;
}

void Node::SetWorldPosition(Vec2 position) {
    if (const auto local = Parent()->WorldToLocal(position)) SetLocalPosition(*local);
}

Affine Node::LocalToParent(const Rect& parentRect) const {
    return Affine::Of(AnchorPoint(parentRect) + anchoredPosition, rotation, scale);
}

Affine Node::LocalToParent() const {
    return LocalToParent(ParentRect());
}

Affine Node::LocalToWorld() const {
    // Nothing is cached: each call climbs to the top again.
    return parent_ != nullptr ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
}

std::optional<Vec2> Node::WorldToLocal(Vec2 point) const {
    const auto inverse = LocalToWorld().Inverse();
    return inverse ? std::optional(*inverse * point) : std::nullopt;
}

}  // namespace Engine
