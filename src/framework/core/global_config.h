// Asset path prefixes, font paths and store product ids.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Kestrune::GlobalConfig {

inline constexpr const char* AdrUrl = "Assets/Adr/";
inline constexpr const char* LevelUrl = "Assets/Art/UI/AllLevel/";
inline constexpr const char* DrawLineUrl = "Assets/Adr/Prefab/UI/DrawLine/";
inline constexpr const char* FontUrl_TW = "Font/SOURCEHANSANSCN-HEAVY SDF-TW";
inline constexpr const char* FontUrl_JP = "Font/SOURCEHANSANSCN-HEAVY SDF-JP";
inline constexpr const char* FontUrl_EN = "Font/SOURCEHANSANSCN-HEAVY SDF-EN";
inline constexpr const char* FontUrl_KR = "Font/SOURCEHANSANSCN-HEAVY SDF-KR";
inline constexpr const char* AudioUrl = "Audio/";
inline constexpr const char* PurchaseID_Coin1000 = "coin_1000";
inline constexpr const char* PurchaseID_Coin5000 = "coin_5000";
inline constexpr const char* PurchaseID_Coin10000 = "coin_10000";
inline constexpr const char* PurchaseID_NOAD = "remove_ads";
inline constexpr const char* PuchaseID_NOAD_Plus = "remove_ads_plus";

/// Texts written in code are shown as they stand; only table texts are translated.
std::string GetText(std::string_view str, bool needTranslation = true);

/// Never answers, for the same reason.
void GetLocalizedText(std::string_view str, const std::function<void(const std::string&)>& callback);

/// The store product of a shop row; the 10000 coin pack for an unknown row.
std::string GetPurchaseID(int id);

/// The shop row of a store product; the row of the 10000 coin pack for an unknown product.
int GetShopID(std::string_view id);

}  // namespace Kestrune::GlobalConfig
