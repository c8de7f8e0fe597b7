// A node of the scene graph: a name, an anchored rectangle, components and children.
//
// Invariants: a parent owns its children and a node its components. Destruction takes effect at the end of
// the frame. Lookup, adding components and tweens all work on inactive nodes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

struct Blueprint;

/// Which descendants a search visits. `Active` goes by each one's own flag below the node searched from.
enum class Descendants { Active, All };

/// What stays the same when a node changes parent.
enum class Keep { Local, World };

class Node final : public Object {
public:
    /// An empty, active node of 100 x 100 at the top of the scene, or on top of `parent`'s children.
    static Ref<Node> Create(std::string name);
    static Ref<Node> Create(std::string name, Node& parent);
    /// Another instance of what the template made here, in this node's place and state of activity.
    Ref<Node> Clone(Node& parent) const;
    ~Node() override;

    void Destroy();
    /// Runs the hooks and ends all handles at once; the memory stays until the end of the frame.
    void DestroyNow();
    /// Makes a top-level node survive scene loads.
    void KeepAcrossScenes() { persistent_ = true; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// From the top of the scene: "UIRoot/panel/Button".
    std::string Path() const;
    std::string Describe() const override { return Path(); }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    // The tree. Later children are drawn on top.
    /// Top-level nodes are the children of `Runtime::Root()`, which has no parent.
    Ref<Node> Parent() const { return parent_; }
    void SetParent(Node& parent, Keep keep = Keep::Local);
    bool IsWithin(const Node& ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// A copy, so the tree may change while it is walked.
    std::vector<Ref<Node>> Children() const;
    /// For walks that change nothing.
    const std::vector<std::unique_ptr<Node>>& OwnedChildren() const { return children_; }
    /// Throw when there is no such child.
    Ref<Node> Child(int index) const;
    Ref<Node> Child(std::string_view path) const;
    /// Empty when there is none. A path may hold "." and "..".
    Ref<Node> Find(std::string_view path) const;
    /// The nearest descendant of that name, active or not.
    Ref<Node> FindDescendant(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Components.
    /// Its creation hook runs inside this call if the node is active in the hierarchy.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        Ref<T> handle = *component;
        Attach(std::move(component));
        return handle;
    }
    /// By registered name; a namespace before it is ignored. Throws for an unknown class.
    Ref<Component> Add(std::string_view className);
    /// Null when there is none. `T` may be any interface.
    template <class T>
    T* Peek() const {
        for (const auto& component : components_) {
            if (auto* found = As<T>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> TryGet() const {
        return Peek<T>();
    }
    /// Throws when there is none.
    template <class T>
    Ref<T> Get() const {
        if (T* found = Peek<T>()) return found;
        ThrowMissing(typeid(T));
    }
    template <class T>
    Ref<T> Get(std::string_view path) const {
        return Child(path)->Get<T>();
    }
    template <class T>
    Ref<T> GetOrAdd() {
        if (T* found = Peek<T>()) return found;
        return Add<T>();
    }
    /// On this node and below it, depth first.
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Descendants which = Descendants::Active) const {
        std::vector<Ref<T>> found;
        for (Component* component : ComponentsInChildren(which)) {
            if (auto* each = As<T>(component)) found.emplace_back(each);
        }
        return found;
    }
    template <class T>
    Ref<T> TryGetInChildren(Descendants which = Descendants::Active) const {
        const auto found = GetAllInChildren<T>(which);
        return found.empty() ? nullptr : found.front();
    }
    /// On this node or the nearest above it.
    template <class T>
    Ref<T> TryGetInParents() const {
        for (const Node* node = this; node != nullptr; node = node->parent_) {
            if (T* found = node->Peek<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The rectangle. The anchors are fractions of the parent's rectangle; the pivot is a fraction of this one
    // and is the node's origin.
    Vec2 anchorMin{0.5, 0.5};
    Vec2 anchorMax{0.5, 0.5};
    Vec2 pivot{0.5, 0.5};
    /// The pivot's offset from the anchors.
    Vec2 anchoredPosition;
    /// The size beyond the span of the anchors.
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;

    void SetScale(float uniform) { scale = {uniform, uniform}; }
    /// Stretches the node over its parent.
    void FillParent();
    Vec2 Size() const;
    void SetSize(Vec2 size);
    /// In the node's own space.
    Rect LocalRect() const;
    /// The pivot in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 WorldPosition() const;
    /// Does nothing under a parent of zero scale.
    void SetWorldPosition(Vec2 position);
    Affine LocalToParent() const;
    Affine LocalToWorld() const;
    /// Nothing under a zero scale.
    std::optional<Vec2> WorldToLocal(Vec2 point) const;
    Rect WorldBounds() const { return LocalToWorld().Bounds(LocalRect()); }

    // The same for walks from the top, which know the parent's rectangle already.
    Rect LocalRect(const Rect& parentRect) const;
    Affine LocalToParent(const Rect& parentRect) const;

    // Tweens whose target is this node.
    Tween TweenAnchored(Vec2 end, Seconds length);
    Tween TweenAnchoredX(float end, Seconds length);
    Tween TweenAnchoredY(float end, Seconds length);
    Tween TweenLocal(Vec2 end, Seconds length);
    Tween TweenLocalX(float end, Seconds length);
    Tween TweenLocalY(float end, Seconds length);
    Tween TweenWorld(Vec2 end, Seconds length);
    Tween TweenWorldX(float end, Seconds length);
    Tween TweenWorldY(float end, Seconds length);
    /// A smooth curve from the local position through `points`, at an even speed.
    Tween TweenLocalPath(std::vector<Vec2> points, Seconds length);
    /// Jitters by up to `strength`, `vibrato` times a second, dying away to where it began.
    Tween Shake(Seconds length, Vec2 strength, int vibrato = 10);
    Tween TweenScale(float end, Seconds length);
    Tween TweenScale(Vec2 end, Seconds length);
    Tween TweenSizeDelta(Vec2 end, Seconds length);
    /// The short way round.
    Tween TweenRotation(float end, Seconds length);
    void KillTweens() const { Tween::KillAllOf(*this); }
    /// Whether a tween is moving or scaling this node.
    bool IsTweening() const { return Tween::IsAnyOf(*this); }

private:
    friend class Component;
    friend class Runtime;
    friend class TreeBuilder;

    explicit Node(std::string name) : name_(std::move(name)) {}

    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Component> Detach(const Component& component);
    void RefreshActivity();
    void SpreadActivity(std::vector<Ref<Component>>& affected);
    void ExpireTree();
    std::vector<Component*> ComponentsInChildren(Descendants which) const;
    Rect ParentRect() const;
    Vec2 AnchorPoint(const Rect& parentRect) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const Blueprint> blueprint_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool dying_ = false;
};

}  // namespace Engine
