/*
 * Turns a popup type into tweens on the node of a page, for coming in and for going out.
 * `TravelOf` sorts the types: a direction means a slide along one axis, and zero means a change of
 * scale, except for `None`, which moves nothing. A slide sets only the coordinate it travels
 * along, so the other keeps its value.
 */
#include "framework/ui/ui_popup.h"

namespace Kestrune::UIPopup {

using namespace Engine;

namespace {

constexpr Seconds kQuick = 0.25s;
constexpr Seconds kSlow = 0.5s;
constexpr float kOversize = 3;

bool IsHorizontal(Vec2 travel) {
    // A slide has just one non-zero component, so `x` alone tells the axis.
    return travel.x != 0;
}

void JumpAlong(Node& node, Vec2 travel, Vec2 to) {
    const Vec2 now = node.LocalPosition();
    node.SetLocalPosition(IsHorizontal(travel) ? Vec2{to.x, now.y} : Vec2{now.x, to.y});
}

Tween Rescale(Node& node, float from, float to) {
    node.SetScale(from);
    return node.TweenScale(to, kQuick);
}

Tween SlideOut(Node& node, Vec2 travel, Vec2 end) {
    return SlideAlong(node, travel, end, kQuick).SetEase(IsHorizontal(travel) ? Ease::InSine : Ease::InBack);
}

}  // namespace

Vec2 TravelOf(PopupType type) {
    switch (type) {
        case PopupType::LeftToRight: return {1, 0};
        case PopupType::RightToLeft: return {-1, 0};
        case PopupType::TopToBottom: return {0, -1};
        case PopupType::BottomToTop: return {0, 1};
        default: return {};
    }
}

Tween SlideAlong(Node& node, Vec2 travel, Vec2 end, Seconds length) {
    return IsHorizontal(travel) ? node.TweenLocalX(end.x, length) : node.TweenLocalY(end.y, length);
}

void AddPopup(UIBase& ui, PopupType type, const Callback<>& complete) {
    Node& node = ui.GetNode();
    const Vec2 travel = TravelOf(type);
    if (type == PopupType::None) {
        complete();
    } else if (travel == Vec2{}) {
        Rescale(node, type == PopupType::MinToMax ? 0.1F : kOversize, 1)
            .SetEase(Ease::OutBack)
            .Then(complete);
    } else {
        // Read before the jump, which overwrites the place the page must come to rest.
        const Vec2 home = node.LocalPosition();
        // The page starts on the side it comes from: `RightToLeft` travels {-1, 0}, so `x` jumps
        // to 1000 and then slides back to `home`.
        JumpAlong(node, travel, -travel * kSlideDistance);
        SlideAlong(node, travel, home, IsHorizontal(travel) ? kSlow : kQuick)
            .SetEase(Ease::OutSine)
            .Then(complete);
    }
}

void AddPopup(UIBase& ui, const Callback<>& complete) {
    AddPopup(ui, ui.UiData->PopupType, complete);
}

void RemovePopup(UIBase& ui, PopupType type, const Callback<>& complete) {
    Node& node = ui.GetNode();
    const Vec2 travel = TravelOf(type);
    if (type == PopupType::None) {
        complete();
    } else if (travel == Vec2{}) {
        Rescale(node, type == PopupType::MinToMax ? 1 : kOversize, 0).SetEase(Ease::InBack).Then(complete);
    } else {
        // `LeftToRight` ends at `x` = 1000, off to the right, with `y` unchanged.
        SlideOut(node, travel, travel * kSlideDistance).Then(complete);
    }
}

void RemovePopup(UIBase& ui, const Callback<>& complete) {
    const Vec2 travel = TravelOf(ui.UiData->PopupType);
    if (travel == Vec2{}) return RemovePopup(ui, ui.UiData->PopupType, complete);

    Node& node = ui.GetNode();
    const Vec2 end{node.LocalPosition().x, 0};
    // A horizontal slide starts one parent's width away: with a width of 750, `LeftToRight` jumps
    // to -750 and returns to the `x` saved in `end`. A vertical one starts 1000 away and ends at
    // `y` = 0.
    JumpAlong(node, travel, travel * Vec2{-node.Parent()->Size().x, kSlideDistance});
    SlideOut(node, travel, end).Then(complete);
}

}  // namespace Kestrune::UIPopup
