// The tweens with which pages come and go. `complete` runs when the tween ends; for `PopupType::None`, inside
// the call.
#pragma once

#include "framework/ui/ui_base.h"

namespace Kestrune::UIPopup {

/// Far enough to clear the screen, in the units of a page.
inline constexpr float kSlideDistance = 1000;

void AddPopup(UIBase& ui, PopupType type, const Engine::Callback<>& complete = {});
/// By the page's own type.
void AddPopup(UIBase& ui, const Engine::Callback<>& complete = {});

void RemovePopup(UIBase& ui, PopupType type, const Engine::Callback<>& complete);
/// By the page's own type. In this form a sliding page jumps aside and slides back.
void RemovePopup(UIBase& ui, const Engine::Callback<>& complete);

/// Which way a sliding page travels, as a unit vector; zero for the other types.
Engine::Vec2 TravelOf(PopupType type);
/// Moves the node along the axis of `travel` only, to that coordinate of `end`.
Engine::Tween SlideAlong(Engine::Node& node, Engine::Vec2 travel, Engine::Vec2 end, Engine::Seconds length);

}  // namespace Kestrune::UIPopup
