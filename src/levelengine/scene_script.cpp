/*
 * Resolves the props and clues that a script names into nodes, and wires taps, swipes, tweens,
 * music and close-ups onto them. Nearly everything goes through `Prop`, which looks a path up anew
 * at each call, while a handle skips the search. A `Step` is bound to this scene by `OwnedBy`
 * before a button, drag item or tween gets it. `GetOrAdd` lets several wirings of one prop share a
 * single component.
 */
#include "levelengine/scene_script.h"

#include "framework/core/audio_manager.h"
#include "framework/core/utils.h"

namespace Kestrune {

Ref<Node> SceneScript::Prop(PropId prop) const {
    if (Node* const* node = std::get_if<Node*>(&prop.value)) return *node;
    const std::string_view path = std::get<std::string_view>(prop.value);
    const Ref<Node> picture = Child("view/Viewport/Content");
    // The first root that holds the path wins: a "door" under both "bg/temp" and "bg" gives the
    // one under "bg/temp". A root that this picture lacks is skipped.
    for (const std::string_view rootPath : {"bg/Obj_temp", "bg/temp", "bg/images", "bg", "."}) {
        const Ref<Node> root = picture->Find(rootPath);
        if (Ref<Node> found = root ? root->Find(path) : nullptr) return found;
    }
    return Child(path);
}

Ref<Node> SceneScript::Clue(ClueId clue) const {
    if (const int* index = std::get_if<int>(&clue.value)) {
        // The size is compared as a signed number, so with 7 items 0 to 6 pass, while -1 and 7
        // both throw.
        if (*index < 0 || *index >= std::ssize(items))
            throw Engine::Error("the scene has no clue {}", *index);
        return items[static_cast<std::size_t>(*index)]->GetNode();
    }
    const PropId& id = std::get<PropId>(clue.value);
    const auto* name = std::get_if<std::string_view>(&id.value);
    // The id holds a handle here, not a name, so there is nothing to search for among the clues.
    if (name == nullptr) return Prop(id);
    const Ref<Node> listed = FindItem(*name);
    // One that was inactive at `Init` is not listed.
    return listed ? listed : ItemRoot->Child(*name);
}

void SceneScript::Swap(PropId from, PropId to) const {
    // Hiding comes first, so if both ids name the same node it ends up shown.
    Hide(from);
    Show(to);
}

Ref<AButton> SceneScript::OnTap(PropId prop, const Step& step) {
    const Ref<AButton> button = Prop(prop)->GetOrAdd<AButton>();
    // Steps add up on the shared button, so wiring the same prop twice runs both.
    button->onClick.Add(step.OwnedBy(*this));
    return button;
}

Ref<AButton> SceneScript::SetTap(PropId prop, const Step& step) {
    const Ref<AButton> button = Prop(prop)->GetOrAdd<AButton>();
    button->SetClickCallback(step.OwnedBy(*this));
    return button;
}

Ref<SwipeItem> SceneScript::OnSwipe(PropId prop, Swipe direction, float pixels, const Step& step) {
    // The sign is applied below, so -80 with `Swipe::Left` would turn into a distance of 80, the
    // opposite way. Zero is let through.
    if (pixels < 0) throw Engine::Error("a swipe's direction gives its sign; {} pixels is negative", pixels);
    const bool isVertical = direction == Swipe::Up || direction == Swipe::Down;
    // Down and Left count as negative, the rest as positive: Left with 80 pixels sets a distance
    // of -80.
    const float sign = direction == Swipe::Down || direction == Swipe::Left ? -1 : 1;

    Node& node = Prop(prop);
    Ref<SwipeItem> item;
    if (isVertical) {
        item = node.GetOrAdd<DragItemY1>();
    } else if (direction == Swipe::Sideways) {
        item = node.GetOrAdd<DragItemLeftRight>();
    } else {
        item = node.GetOrAdd<DragItemX>();
    }
    item->distance = sign * pixels;
    item->isRevers = direction == Swipe::Left;
    item->onEndDragCB.Add(this, [item, isVertical, sign, swiped = step.OwnedBy(*this)] {
        // Multiplying by the sign makes one test serve both ways. For Left, a `dataValue.x` of -90
        // gives 90 and runs the step, while 0 or 90 does not.
        if (sign * (isVertical ? item->dataValue.y : item->dataValue.x) > 0) swiped();
    });
    return item;
}

Ref<SwipeItem> SceneScript::OnAnySwipe(PropId prop, float pixels, const Step& step) {
    // `OnRelease` adds the step without a test of `dataValue`, which is what lets every drag
    // count. The positive distance matches `Swipe::Up`.
    const Ref<SwipeItem> item = OnRelease<DragItemY1>(prop, step);
    item->distance = pixels;
    return item;
}

Ref<RigPlay> SceneScript::Play(PropId rig, std::string_view animation) const {
    return Prop<Rig>(rig)->Play(animation);
}

Ref<RigPlay> SceneScript::Loop(PropId rig, std::string_view animation) const {
    return Prop<Rig>(rig)->Loop(animation);
}

Tween SceneScript::Fade(PropId prop, float alpha, Seconds length) const {
    // The group is optional, but without one the prop must have a `Graphic`.
    if (const auto group = Prop(prop)->TryGet<CanvasGroup>()) return group->Fade(alpha, length);
    return Prop<Graphic>(prop)->Fade(alpha, length);
}

Tween SceneScript::Zoom(float scale, Vec2 anchoredPosition, Seconds length) const {
    // This tween is started and its handle dropped. Both get the same length, so a step chained to
    // the returned move also comes at the end of the scaling.
    Content->TweenScale(scale, length);
    return Content->TweenAnchored(anchoredPosition, length);
}

Tween SceneScript::Wait(Seconds length, const Step& step) {
    return Tween::Wait(*this, length).Then(step.OwnedBy(*this));
}

void SceneScript::StartMusic(std::string_view track, Seconds delay) {
    const bool isWholePath = track.find('/') != std::string_view::npos;
    // The path becomes a string of its own, since the text behind `track` may be gone when a
    // delayed call runs. "rain" gives "Audio/LevelBgm/rain", while a name with a slash is kept as
    // it is.
    const auto start = [path = fmt::format("{}{}", isWholePath ? "" : "Audio/LevelBgm/", track)] {
        AudioManager::instance().PlayBgAudio(path);
    };
    if (delay > 0s) {
        After(delay, start);
    } else {
        start();
    }
}

void SceneScript::PlaySound(std::string_view name) {
    Utils::PlayAudio(name);
}

Ref<PictureWindow> SceneScript::WireCloseUp(PropId window, ClueId clue) {
    const Ref<PictureWindow> closeUp = Prop<PictureWindow>(window);
    closeUp->SetTriggerClueItem(*this, Clue(clue));
    return closeUp;
}

Ref<PictureWindow> SceneScript::WireCloseUp(PropId window, ClueId clue, PropId opener) {
    const Ref<PictureWindow> closeUp = WireCloseUp(window, clue);
    // The opener is looked up now and captured as a node, so the tap does not depend on the text
    // of its path.
    OnTap(opener, [button = Prop(opener), closeUp] {
        button->Hide();
        closeUp->OnShow();
    });
    return closeUp;
}

Ref<FailAni> SceneScript::LoadScare(PropId carrier, FailAni::FailAniType type) const {
    // `Add`, unlike the `GetOrAdd` of the taps, does not look for an existing component, so call
    // this once for each scare wanted.
    const Ref<FailAni> scare = Prop(carrier)->Add<FailAni>();
    scare->LoadGo(scare->GetNode(), type);
    return scare;
}

}  // namespace Kestrune
