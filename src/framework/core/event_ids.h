// The ids of the event bus. Odd spellings are part of the vocabulary: ids are compared as exact texts.
#pragma once

#include <string_view>

namespace Kestrune {

// Inline, so that game code writes `EventId_LevelFail` with or without the qualifier.
inline namespace GameGlobalEventConfig {

// Each view points at a string literal, which lives as long as the program, so a copied id never
// dangles. With one exception further down, the text repeats the name of its constant.
inline constexpr std::string_view EventId_InitGame = "EventId_InitGame";
inline constexpr std::string_view EventId_ReceiveVexo = "EventId_ReceiveVexo";
inline constexpr std::string_view EventId_Vibrate = "EventId_Vibrate";
inline constexpr std::string_view EventId_ScreenBlock = "EventId_ScreenBlock";
inline constexpr std::string_view EventId_ShowLoading = "EventId_ShowLoading";
inline constexpr std::string_view EventId_HideLoading = "EventId_HideLoading";
inline constexpr std::string_view EventId_ScreenEnableBlur = "EventId_ScreenEnableBlur";
inline constexpr std::string_view EventId_ScreenShot = "EventId_ScreenShot";
inline constexpr std::string_view EventId_ScreenUnblock = "EventId_ScreenUnblock";
inline constexpr std::string_view EventId_SaveAllData = "EventId_SaveAllData";
inline constexpr std::string_view EventId_ChangeBGMState = "EventId_ChangeBGMState";
// This text is also the beginning of the three play ids that follow. They are separate ids, so a
// match must compare the whole text and not a prefix.
inline constexpr std::string_view EventId_PlayAudio = "EventId_PlayAudio";
inline constexpr std::string_view EventId_PlayAudioByAdressable = "EventId_PlayAudioByAdressable";
inline constexpr std::string_view EventId_PlayAudioOnPrefab = "EventId_PlayAudioOnPrefab";
inline constexpr std::string_view EventId_PlayAudioLoop = "EventId_PlayAudioLoop";
// Begins with the whole text of EventId_StopAudio, yet neither id stands for the other.
inline constexpr std::string_view EventId_StopAudioLoop = "EventId_StopAudioLoop";
inline constexpr std::string_view EventId_StopAudio = "EventId_StopAudio";
inline constexpr std::string_view EventId_StopBgAudio = "EventId_StopBgAudio";
inline constexpr std::string_view EventId_RefreshCurrentGame = "EventId_RefreshCurrentGame";
// EventId_AdShowTips and EventId_ShowWorldTips are ids of their own; a listener for this one does
// not hear them.
inline constexpr std::string_view EventId_ShowTips = "EventId_ShowTips";
inline constexpr std::string_view EventId_ShowAnswer = "EventId_ShowAnswer";
inline constexpr std::string_view EventId_AdShowTips = "EventId_AdShowTips";
inline constexpr std::string_view EventId_AdShowAnswer = "EventId_AdShowAnswer";
inline constexpr std::string_view EventId_AdToGiveCoins = "EventId_AdToGiveCoins";
// Not the same id as EventId_OnGameLevelComplete or EventId_GameLevelLoadComplete. Code that
// listens for one of the three gets nothing from the other two.
inline constexpr std::string_view EventId_LevelComplete = "EventId_LevelComplete";
inline constexpr std::string_view EventId_LevelFail = "EventId_LevelFail";
inline constexpr std::string_view EventId_PlayPackData = "EventId_PlayPackData";
// Differs from EventId_PlayLevelGame only in its last word, so check which of the two a sender and
// its listener use.
inline constexpr std::string_view EventId_PlayLevelData = "EventId_PlayLevelData";
inline constexpr std::string_view EventId_PlayHpCostAnimation = "EventId_PlayHpCostAnimation";
inline constexpr std::string_view EventId_LevelHpChange = "EventId_LevelHpChange";
inline constexpr std::string_view EventId_LoadNewLevel = "EventId_LoadNewLevel";
inline constexpr std::string_view EventId_LoadLevelById = "EventId_LoadLevelById";
inline constexpr std::string_view EventId_MedalCountChange = "EventId_MedalCountChange";
inline constexpr std::string_view EventId_StartNextLevel = "EventId_StartNextLevel";
inline constexpr std::string_view EventId_SkipLevel = "EventId_SkipLevel";
inline constexpr std::string_view EventId_ChangePopupTitle = "EventId_ChangePopupTitle";
inline constexpr std::string_view EventId_PlayDailyCoinAnimation = "EventId_PlayDailyCoinAnimation";
// "Sigin" is spelled as in Game_DailySiginCfg; a search for "Signin" finds neither.
inline constexpr std::string_view EventId_DailySigin = "EventId_DailySigin";
// Separate from EventId_ShowCoinsChange: sending one does not send the other.
inline constexpr std::string_view EventId_CoinsChange = "EventId_CoinsChange";
inline constexpr std::string_view EventId_ShowCoinsChange = "EventId_ShowCoinsChange";
// Written "Topbar" in these four ids but "TopBar" in others, such as EventId_TopBarReturn. Case
// counts in an exact comparison.
inline constexpr std::string_view EventId_TopbarShowHome = "EventId_TopbarShowHome";
inline constexpr std::string_view EventId_TopbarHideHome = "EventId_TopbarHideHome";
inline constexpr std::string_view EventId_TopbarShowReturn = "EventId_TopbarShowReturn";
inline constexpr std::string_view EventId_TopbarHideReturn = "EventId_TopbarHideReturn";
inline constexpr std::string_view EventId_SetTopBarReturnState = "EventId_SetTopBarReturnState";
inline constexpr std::string_view EventId_PlayCoinAniOnShop = "EventId_PlayCoinAniOnShop";
inline constexpr std::string_view EventId_PurchaseNoAd = "EventId_PurchaseNoAd";
inline constexpr std::string_view EventId_CoinNotEnough = "EventId_CoinNotEnough";
inline constexpr std::string_view EventId_TopRightSortUp = "EventId_TopRightSortUp";
inline constexpr std::string_view EventId_TopRightSortDown = "EventId_TopRightSortDown";
inline constexpr std::string_view EventId_TopLeftSortUp = "EventId_TopLeftSortUp";
inline constexpr std::string_view EventId_TopLeftSortDown = "EventId_TopLeftSortDown";
inline constexpr std::string_view EventId_TopBarReturn = "EventId_TopBarReturn";
inline constexpr std::string_view EventId_PlayTopBarCoinAni = "EventId_PlayTopBarCoinAni";
inline constexpr std::string_view EventId_ShowCheat = "EventId_ShowCheat";
inline constexpr std::string_view EventId_GameLevelLoadComplete = "EventId_GameLevelLoadComplete";
inline constexpr std::string_view EventId_BoxChange = "EventId_BoxChange";
// These two ids say "Purchease", whereas EventId_PurchaseNoAd says "Purchase". The spelling has to
// be kept in any text that must match them.
inline constexpr std::string_view EventId_Purchease_NoAd_Success = "EventId_Purchease_NoAd_Success";
inline constexpr std::string_view EventId_Purchease_Coin_Success = "EventId_Purchease_Coin_Success";
inline constexpr std::string_view EventId_HpShowDown = "EventId_HpShowDown";
inline constexpr std::string_view EventId_ColsePopup = "EventId_ColsePopup";
inline constexpr std::string_view EventId_HideUI = "EventId_HideUI";
inline constexpr std::string_view EventId_UnlockAllLevel = "EventId_UnlockAllLevel";
inline constexpr std::string_view EventId_RefreshLevelSelectPage = "EventId_RefreshLevelSelectPage";
inline constexpr std::string_view EventId_TimeNotEnough = "EventId_TimeNotEnough";
inline constexpr std::string_view EventId_TimeAdd = "EventId_TimeAdd";
inline constexpr std::string_view EventId_CloseTopAndBom = "EventId_CloseTopAndBom";
// Start and pause carry "Game" in their texts, and the continue id does not.
inline constexpr std::string_view EventId_StartGameTimeCount = "EventId_StartGameTimeCount";
inline constexpr std::string_view EventId_PauseGameTimeCount = "EventId_PauseGameTimeCount";
inline constexpr std::string_view EventId_ContinueTimeCount = "EventId_ContinueTimeCount";
inline constexpr std::string_view EventId_OpenDesText = "EventId_OpenDesText";
// The next id adds "Obj" to this text, and the one above lacks "Force"; all three are distinct.
inline constexpr std::string_view EventId_ForceOpenDesText = "EventId_ForceOpenDesText";
inline constexpr std::string_view EventId_ForceOpenDesTextObj = "EventId_ForceOpenDesTextObj";
// This id and the next have no "EventId_" in front, so a search or filter by that prefix misses
// both.
inline constexpr std::string_view RefreshDesTextObj = "RefreshDesTextObj";
inline constexpr std::string_view StopDiaLogCor = "StopDiaLogCor";
inline constexpr std::string_view EventId_ShowRate = "EventId_ShowRate";
inline constexpr std::string_view EventId_UnlockOneLevel = "EventId_UnlockOneLevel";
inline constexpr std::string_view EventId_JumpLevel = "EventId_JumpLevel";
inline constexpr std::string_view EventId_Shield = "EventId_Shield";
inline constexpr std::string_view EventId_SceneRevive = "EventId_SceneRevive";
inline constexpr std::string_view EventId_OnGameLevelComplete = "EventId_OnGameLevelComplete";
inline constexpr std::string_view EventId_OnGameLevelEnd = "EventId_OnGameLevelEnd";
inline constexpr std::string_view EventId_SetTittle = "EventId_SetTittle";
inline constexpr std::string_view EventId_RefreshGridView = "EventId_RefreshGridView";
inline constexpr std::string_view EventId_SceneShowDialog = "EventId_SceneShowDialog";
inline constexpr std::string_view EventId_PlayLevelGame = "EventId_PlayLevelGame";
// Begins with "EvenId_", which a filter on "EventId_" also passes over.
inline constexpr std::string_view EvenId_OnShare = "EvenId_OnShare";
// EventId_StartRecordLevelTime begins with this text but is a different id.
inline constexpr std::string_view EventId_StartRecord = "EventId_StartRecord";
inline constexpr std::string_view EventId_StopRecord = "EventId_StopRecord";
inline constexpr std::string_view EventId_StartRecordLevelTime = "EventId_StartRecordLevelTime";
// The prefix is "EvenetId_" here, while its counterpart above starts with "EventId_". Deriving one
// text from the other by swapping "Start" and "Stop" does not work.
inline constexpr std::string_view EvenetId_StopRecordLevelTime = "EvenetId_StopRecordLevelTime";
inline constexpr std::string_view EventId_GuideInfo = "EventId_GuideInfo";
// The text is not the constant's name: it ends after "Favorite". A sender or listener that writes
// the id as plain text must use "EventId_TiktokFavorite".
inline constexpr std::string_view EventId_TiktokFavoriteSucess = "EventId_TiktokFavorite";
inline constexpr std::string_view EventId_TiktokShortcutSucess = "EventId_TiktokShortcutSucess";
// Exist and NotExist are two ids and not one id with a flag, so code that needs both answers must
// listen for both.
inline constexpr std::string_view EventId_TiktokShortcutExist = "EventId_TiktokShortcutExist";
inline constexpr std::string_view EventId_TiktokShortcutNotExist = "EventId_TiktokShortcutNotExist";
inline constexpr std::string_view EventId_HideLevelGuide = "EventId_HideLevelGuide";
inline constexpr std::string_view EventId_ShowWorldTips = "EventId_ShowWorldTips";
inline constexpr std::string_view EventId_OnSceneEnter = "EventId_OnSceneEnter";
// A new id needs a text that no other constant has, since two constants with equal texts are one
// id to whatever compares them.
inline constexpr std::string_view EventId_OnResetLevelData = "EventId_OnResetLevelData";

}  // namespace GameGlobalEventConfig
}  // namespace Kestrune
