// The small steps that many pages and popups share.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "framework/core/singleton.h"
#include "game/level_controller.h"

namespace Kestrune {

/// Watching this many adverts opens every level for the day.
inline constexpr int kAdvertsToUnlockAll = 3;
/// What an advert adds to the countdown.
inline constexpr int kSecondsForAdvert = 180;

/// What pages tell each other for the length of a run.
struct PageFlags final : Singleton<PageFlags> {
    /// The debug page has been opened.
    bool isCheating = false;
};

LevelController& Progression();
/// Throws when there is none.
LevelData& CurrentLevel();
/// Sends an analytics event about the current level.
void TrackLevel(std::string_view eventName);
/// Gives the level all its hit points back, and its stored copy too if it has one.
void RefillHp(LevelData& level);

/// Shows an interstitial if the pacing allows one.
void OfferFullAd();
/// Plays a rewarded advert; `reward` runs only if it is watched to its end.
void OfferRewardAd(Engine::Callback<> reward);
/// Follows the purchase of no-ads.
void GrantNoAd();
// The rewards of the adverts for help: each marks it as bought for the active scene, and has it shown.
void GrantTips();
void GrantAnswer();

/// Grows a control from nothing, with a little overshoot.
void PopIn(Engine::Node& node, Engine::Seconds delay);

}  // namespace Kestrune
