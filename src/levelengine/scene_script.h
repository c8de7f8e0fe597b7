// The words that story scenes and rooms are both written in. docs/scenes.md shows them in use.
#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <variant>

#include "engine/anim/clip_player.h"
#include "engine/anim/rig.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "levelengine/drag_item.h"
#include "levelengine/fail_ani.h"
#include "levelengine/windows.h"

namespace Kestrune {

// A script names these without a qualifier.
using Engine::Callback, Engine::CanvasGroup, Engine::ClipPlayer, Engine::Color, Engine::Ease, Engine::Fields,
    Engine::Graphic, Engine::Image, Engine::Node, Engine::Playback, Engine::PointerEvent, Engine::Ref,
    Engine::Rig, Engine::RigPlay, Engine::Routine, Engine::Seconds, Engine::Sequence, Engine::Text,
    Engine::Tween, Engine::Vec2;
using namespace std::chrono_literals;

/// Something for the scene to do: one of its methods, or a lambda, without parameters.
class Step {
public:
    Step() = default;
    template <class Function>
    requires std::is_member_function_pointer_v<Function> || std::invocable<Function&> Step(Function function)
        : bind_([function = std::move(function)](Engine::Component& scene) {
              return Callback<>{&scene, function};
          }) {}

    Callback<> OwnedBy(Engine::Component& scene) const { return bind_ ? bind_(scene) : nullptr; }

private:
    std::function<Callback<>(Engine::Component&)> bind_;
};

/// Names a node: by a path, or by a handle to it or to one of its components.
struct PropId {
    PropId(const char* path) : value(path) {}
    PropId(std::string_view path) : value(path) {}
    PropId(const std::string& path) : value(path) {}
    PropId(Node& node) : value(&node) {}
    PropId(const Ref<Node>& node) : value(&*node) {}
    template <std::derived_from<Engine::Component> T>
    PropId(const Ref<T>& component) : value(&component->GetNode()) {}

    std::variant<std::string_view, Node*> value;
};

/// Names a clue: by its place in `items`, by its name, or by a handle.
struct ClueId {
    ClueId(int index) : value(index) {}
    template <std::convertible_to<PropId> T>
    ClueId(T&& clue) : value(PropId(clue)) {}

    std::variant<int, PropId> value;
};

enum class Swipe { Up, Down, Left, Right, Sideways };

class SceneScript : public SceneObjectBase {
public:
    Seconds GetSwitchSceneDelayTime() override { return switchDelay; }

protected:
    /// Added to the 2 s between winning and the next scene.
    Seconds switchDelay{};

    // Props. A path is looked for under "bg/Obj_temp", "bg/temp", "bg/images", "bg", the picture and the
    // scene, in that order. Whatever is not there throws.
    Ref<Node> Prop(PropId prop) const;
    template <class T>
    Ref<T> Prop(PropId prop) const {
        return Prop(prop)->Get<T>();
    }
    template <class... Props>
    void Show(const Props&... props) const {
        (Prop(props)->Show(), ...);
    }
    template <class... Props>
    void Hide(const Props&... props) const {
        (Prop(props)->Hide(), ...);
    }
    /// Hides the one and shows the other.
    void Swap(PropId from, PropId to) const;
    /// Sets its anchored position.
    void Place(PropId prop, Vec2 position) const { Prop(prop)->anchoredPosition = position; }
    /// Whether presses hit its graphic or go through.
    void SetHittable(PropId prop, bool hittable) const { Prop<Graphic>(prop)->raycastTarget = hittable; }

    // Clues. `Hide(Clue(6))` removes one altogether.
    Ref<Node> Clue(ClueId clue) const;
    template <class... Clues>
    void Reveal(const Clues&... clues) const {
        (SetClueVisible(Clue(clues), true), ...);
    }
    /// A concealed clue is neither seen nor tapped.
    template <class... Clues>
    void Conceal(const Clues&... clues) const {
        (SetClueVisible(Clue(clues), false), ...);
    }
    /// As if it had been tapped.
    void Collect(ClueId clue) { ClickClueItem(Clue(clue)); }
    bool IsCollected(ClueId clue) const { return Clue(clue)->Get<clueItem>()->IsCollected; }

    // Taps and drags. Each gives the prop its button or drag item if the template has not, and returns it.
    /// Adds a step to a tap; on a clue it runs after the collection.
    Ref<AButton> OnTap(PropId prop, const Step& step);
    /// Sets the button's own callback; on a clue it takes the place of the collection.
    Ref<AButton> SetTap(PropId prop, const Step& step);
    /// At the end of any drag.
    template <class Kind = DragItem>
    Ref<Kind> OnRelease(PropId prop, const Step& step) {
        const Ref<Kind> item = Prop(prop)->GetOrAdd<Kind>();
        item->onEndDragCB.Add(this, step.OwnedBy(*this));
        return item;
    }
    /// At the end of a drag that leaves the prop in the box.
    template <class Kind = DragItem>
    Ref<Kind> OnDrop(PropId prop, DropBox box, const Step& step) {
        return OnRelease<Kind>(prop, [node = Prop(prop), box, dropped = step.OwnedBy(*this)] {
            if (DragItem::IsInArea(node, box)) dropped();
        });
    }
    /// At the end of a drag with a step of more than `pixels` (never negative) that way. The prop stays put.
    Ref<SwipeItem> OnSwipe(PropId prop, Swipe direction, float pixels, const Step& step);
    /// Like an upward swipe, but at the end of any drag, whichever way and however short.
    Ref<SwipeItem> OnAnySwipe(PropId prop, float pixels, const Step& step);

    // Motion.
    /// A rig's animation, once. `->Then(this, ...)` follows it.
    Ref<RigPlay> Play(PropId rig, std::string_view animation = "animation") const;
    Ref<RigPlay> Loop(PropId rig, std::string_view animation = "animation") const;
    void PlayClip(PropId prop) const { Prop<ClipPlayer>(prop)->Play(); }
    /// Its `CanvasGroup` if it has one, otherwise its graphic.
    Tween Fade(PropId prop, float alpha, Seconds length) const;
    /// Scales and moves the picture; the result is the move.
    Tween Zoom(float scale, Vec2 anchoredPosition, Seconds length) const;
    /// Like `After`, but not cancelled when the host leaves the scene.
    Tween Wait(Seconds length, const Step& step);

    // Sound.
    /// A track under "Audio/LevelBgm/", or a whole path: at once, or by a delayed call.
    void StartMusic(std::string_view track, Seconds delay = {});
    /// A sound under "Audio/".
    static void PlaySound(std::string_view name);

    // Windows and frights.
    /// Closing the close-up collects the clue.
    Ref<PictureWindow> WireCloseUp(PropId window, ClueId clue);
    /// The same, and a tap on `opener` hides that and opens the close-up.
    Ref<PictureWindow> WireCloseUp(PropId window, ClueId clue, PropId opener);
    /// Loads the jump scare under `carrier`, which it hides.
    Ref<FailAni> LoadScare(PropId carrier, FailAni::FailAniType type = FailAni::FailAniType::zhua) const;
};

}  // namespace Kestrune
