// Turns a blueprint into nodes: first the whole tree, then the fields, then the rectangles, and only then the
// hooks.
#include "engine/core/log.h"
#include "engine/scene/blueprint.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

// Values without a sheet are read against the screen's size instead of a sheet's.
Fields FieldsIn(const Data& sheet, const Data& values, Node& node) {
    if (sheet.IsNull()) return {values, node, "", kScreenSize};
    const auto atlas = Runtime::Current().GetAssets().Load<Atlas>(sheet.AsString());
    if (!atlas) sheet.Fail("there is no sheet '" + sheet.AsString() + "'");
    return {values, node, sheet.AsString(), atlas->SheetSize()};
}

/// Gives one node its rectangle. Drawn places are measured from the centre of the sheet, y up.
class Placement {
public:
    /// `parentPivot` is where the parent's pivot was drawn.
    Placement(Node& node, const Blueprint& blueprint, Vec2 parentPivot)
        : node_(node),
          keys_(blueprint.properties),
          parentPivot_(parentPivot),
          sheet_(FieldsIn(blueprint.sheet, {}, node)),
          outerSheet_(
              FieldsIn(blueprint.outerSheet.IsNull() ? blueprint.sheet : blueprint.outerSheet, {}, node)) {}

    /// Returns where this node's pivot was drawn.
    Vec2 Apply() {
        const std::optional<Rect> drawn = DrawnRect();
        // Anchors come first, because they decide whether the node stretches and so which size it
        // gets.
        SetAnchors(drawn.has_value());
        const bool stretches = node_.anchorMin != node_.anchorMax;
        if (Has("size")) {
            node_.sizeDelta = keys_["size"].AsVec2();
        } else if (stretches) {
            node_.sizeDelta = {};
        } else if (drawn) {
            node_.sizeDelta = drawn->Size();
        }
        if (Has("scale")) node_.scale = keys_["scale"].AsVec2();
        if (Has("rotation")) node_.rotation = keys_["rotation"].AsFloat();

        // A stretched picture goes where its anchors put it, wherever it was drawn.
        const bool keepsPlace = drawn && !stretches;
        const Rect frame =
            keepsPlace ? *drawn : Rect::Around(parentPivot_ + node_.LocalPosition(), node_.Size());
        SetPivot(frame);
        // The position is that of the pivot, so the pivot must be final by now. A frame from (10,
        // 20) of size (100, 40) with pivot (0.5, 0) has its pivot drawn at (60, 20); under a
        // parent pivot at (50, 50) the local position is (10, -30).
        const Vec2 drawnPivot = frame.min + frame.Size() * node_.pivot;
        if (keepsPlace) node_.SetLocalPosition(drawnPivot - parentPivot_);
        // From here on the later key wins: `place` overrides the drawn position, `origin` moves
        // the anchors but keeps the position, and `at` is then measured from those anchors.
        if (Has("place")) node_.SetLocalPosition(outerSheet_.SheetPoint(keys_["place"]) - parentPivot_);
        if (Has("origin")) SetOrigin(keys_["origin"]);
        if (Has("at")) node_.anchoredPosition = keys_["at"].AsVec2();

        // A node that keeps its place reports where it was drawn, even if `place` or `at` has
        // moved it since. Its children are measured from the drawing and so move along with it.
        const Vec2 pivot = keepsPlace ? drawnPivot : parentPivot_ + node_.LocalPosition();
        for (const auto& component : node_.Components()) component->SetDrawnPivot(pivot);
        return pivot;
    }

private:
    bool Has(std::string_view key) const { return !keys_[key].IsNull(); }

    // A `box` wins over the bounds of the components, of which the first to have any decides, and
    // `art` comes last.
    std::optional<Rect> DrawnRect() const {
        if (const Data box = keys_["box"]; !box.IsNull()) {
            const auto numbers = box.AsFloats(4);
            const Vec2 topLeft = sheet_.SheetPoint(box.With(Data::List{box.Items()[0], box.Items()[1]}));
            // The box gives its top left corner, width and height. With y up it extends downwards:
            // a corner at (-100, 50) with width 40 and height 30 gives (-100, 20) to (-60, 50).
            return Rect{topLeft - Vec2{0, numbers[3]}, topLeft + Vec2{numbers[2], 0}};
        }
        for (const auto& component : node_.Components()) {
            if (const auto bounds = component->DrawnBounds()) return bounds;
        }
        if (!Has("art")) return std::nullopt;
        const auto sprite = sheet_.As<Handle<Sprite>>(keys_["art"]);
        return Rect::Around(sprite->drawnAt, sprite->size);
    }

    void SetAnchors(bool isDrawn) {
        const Data anchor = keys_["anchor"];
        if (anchor.IsNull()) {
            // A node that says nothing about its size or place covers its parent, as suits one
            // that only groups others.
            if (!isDrawn && !Has("at") && !Has("size") && !Has("place")) node_.FillParent();
        } else if (anchor.IsScalar() && anchor.AsString() == "fill") {
            node_.FillParent();
        } else if (anchor.Items().size() == 4) {
            const auto numbers = anchor.AsFloats(4);
            node_.anchorMin = {numbers[0], numbers[1]};
            node_.anchorMax = {numbers[2], numbers[3]};
        } else {
            node_.anchorMin = node_.anchorMax = anchor.AsVec2();
        }
    }

    void SetPivot(const Rect& frame) {
        if (Has("hinge")) {
            // A hinge is a point on the sheet, turned into a share of the frame: 25 from the left
            // edge of a frame 100 wide gives 0.25. It may lie outside the frame.
            node_.pivot = Fraction(sheet_.SheetPoint(keys_["hinge"]), frame, keys_["hinge"]);
        } else if (Has("pivot")) {
            node_.pivot = keys_["pivot"].AsVec2();
        }
    }

    void SetOrigin(const Data& origin) {
        origin.AllowOnly({"at", "reads"});
        const Vec2 position = node_.LocalPosition();
        const Vec2 size = node_.Size();
        // Finds the anchor from which the sheet point `at` has the coordinates `reads`. If the
        // point is (30, 0) in the parent's space and reads (10, 0), the anchor is at (20, 0); in a
        // parent rectangle from (-50, -50) to (50, 50) that is the share (0.7, 0.5). Size and
        // position are saved beforehand and put back afterwards, since both depend on the anchors.
        const Vec2 anchor = outerSheet_.SheetPoint(origin["at"]) - parentPivot_ - origin["reads"].AsVec2();
        node_.anchorMin = node_.anchorMax = Fraction(anchor, node_.Parent()->LocalRect(), origin);
        node_.sizeDelta = size;
        node_.SetLocalPosition(position);
    }

    static Vec2 Fraction(Vec2 point, const Rect& frame, const Data& where) {
        // An empty frame would mean a division by zero below.
        if (frame.IsEmpty()) where.Fail("this needs a rectangle with an area");
        return (point - frame.min) * Vec2{1 / frame.Size().x, 1 / frame.Size().y};
    }

    Node& node_;
    const Data& keys_;
    Vec2 parentPivot_;
    Fields sheet_;
    Fields outerSheet_;
};

}  // namespace

// Makes each pass over the whole tree before the next begins, so a field may refer to any node or
// component of the same template, however late it is made.
class TreeBuilder {
public:
    /// `original`, if given, lends the new root its name, rectangle and activity.
    static Ref<Node> Instantiate(const std::shared_ptr<const Blueprint>& blueprint, Node& parent,
                                 const Node* original) {
        Node& root = parent.Adopt(std::unique_ptr<Node>(new Node(blueprint->name)));
        try {
            Grow(root, blueprint);
            LoadFields(root);
            // The middle of the sheet goes to the middle of the parent. A parent 200 wide with its
            // pivot on the left edge has its centre at x = 100, so its pivot counts as drawn at x
            // = -100.
            Place(root, -parent.LocalRect().Centre());
        } catch (...) {
            // A tree that fails halfway is taken out of the parent again before the error goes on.
            root.Detach();
            throw;
        }
        // After `Place`, which would overwrite the rectangle, and before the hooks, so that they
        // see the original's activity and name.
        if (original != nullptr) Imitate(root, *original);
        // Taken before the activity is refreshed, because a hook may destroy the new node; the
        // caller then gets an empty reference.
        const Ref<Node> handle = root;
        root.RefreshActivity();
        return handle;
    }

private:
    static void Grow(Node& node, const std::shared_ptr<const Blueprint>& blueprint) {
        node.blueprint_ = blueprint;
        if (const Data active = blueprint->properties["active"]; !active.IsNull())
            node.activeSelf_ = active.AsBool();
        // `LoadFields` matches components to their blueprint entries by index, so each entry must
        // attach exactly one, in this order.
        for (const auto& [className, fields] : blueprint->components) {
            const ComponentClass* type = Registry::Find(className);
            if (type == nullptr || type->create == nullptr) fields.Fail("'" + className + "' cannot be made");
            node.Attach(type->create());
        }
        for (const auto& child : blueprint->children)
            Grow(node.Adopt(std::unique_ptr<Node>(new Node(child->name))), child);
    }

    static void LoadFields(Node& node) {
        const Blueprint& blueprint = *node.blueprint_;
        for (std::size_t i = 0; i < blueprint.components.size(); ++i) {
            Component& component = *node.components_[i];
            Fields fields = FieldsIn(blueprint.sheet, blueprint.components[i].second, node);
            fields.Read("enabled", component.enabled_);
            component.Load(fields);
            // Comes after both reads, as it judges the keys that neither of them took.
            fields.RejectUnread();
        }
        for (const auto& child : node.children_) LoadFields(*child);
    }

    static void Place(Node& node, Vec2 parentPivot) {
        // The parent is finished before its children, which need its pivot and, for `origin`, its
        // rectangle.
        const Vec2 pivot = Placement(node, *node.blueprint_, parentPivot).Apply();
        for (const auto& child : node.children_) Place(*child, pivot);
    }

    // Copies from the root alone. Components and children come fresh from the blueprint, without
    // what has changed in the original since.
    static void Imitate(Node& node, const Node& original) {
        node.name_ = original.name_;
        node.activeSelf_ = original.activeSelf_;
        for (const auto member : {&Node::anchorMin, &Node::anchorMax, &Node::pivot, &Node::anchoredPosition,
                                  &Node::sizeDelta, &Node::scale}) {
            node.*member = original.*member;
        }
        node.rotation = original.rotation;
    }
};

Ref<Node> Template::Instantiate(Node& parent) const {
    return TreeBuilder::Instantiate(root_, parent, nullptr);
}

Ref<Node> Template::Instantiate() const {
    return Instantiate(Runtime::Current().Root());
}

Ref<Node> Node::Clone(Node& parent) const {
    // `Grow` gives every node its own part of the blueprint, so a node from inside a template can
    // be cloned too.
    if (!blueprint_) throw Error("'{}' was not made from a template, so it cannot be cloned", Path());
    return TreeBuilder::Instantiate(blueprint_, parent, this);
}

}  // namespace Engine
