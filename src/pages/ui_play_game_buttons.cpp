// The hint, answer and add-time buttons of the in-level page. What has been bought is kept by the active
// scene, so every scene is paid for on its own.
#include "framework/core/global_config.h"
#include "framework/ui/abutton.h"
#include "framework/ui/popup_data.h"
#include "game/data_save_manager.h"
#include "levelengine/game_level_4001.h"
#include "levelengine/scene_object_base.h"
#include "pages/page_tools.h"
#include "pages/ui_play_game_page.h"
#include "services/analytics/game_track_event.h"

namespace Kestrune {

using namespace Engine;

namespace {

// With exactly 20 coins the skip is paid for and the balance drops to 0; with 19 an advert is
// offered instead.
constexpr int kCoinsToSkip = 20;

}  // namespace

// Runs inside InitEvent once bottomObj has been found, since the lookups here start from it.
void UIPlayGamePage::InitButtons() {
    btnTips = bottomObj->Child("BtnTips");
    btnAnswer = bottomObj->Child("BtnAnswer");
    btnAnswerLock = bottomObj->Child("BtnAnswerLock");
    btnTips->Get<AButton>()->SetClickCallback(this, &UIPlayGamePage::OnShowTips);
    btnAnswer->Get<AButton>()->SetClickCallback(this, &UIPlayGamePage::OnClickAnswer);
    bottomObj->Get<AButton>("BtnTime2")->SetClickCallback(this, &UIPlayGamePage::AddTime);

    Subscribe(EventId_OnSceneEnter, &UIPlayGamePage::OnRefreshBtnState);
    Subscribe(EventId_ShowTips, &UIPlayGamePage::OnShowTipsNoCost);
    Subscribe(EventId_ShowAnswer, &UIPlayGamePage::ShowAnswer);
}

void UIPlayGamePage::SetBtnState(Node& button, Price price) {
    // The advert icon takes room beside the text: with it the text stands at -5.5, and without it
    // moves to -30.
    button.Child("Sprite2/Image")->SetActive(price == Price::Advert);
    button.Child("Sprite2/TMP")->anchoredPosition.x = price == Price::Advert ? -5.5F : -30;
}

// Runs on entering a scene and after a level has loaded, and takes the buttons' looks from what
// that scene has already been granted. The answer is offered once the hint is out, and once the
// answer is out the hint is locked. Without an active scene the buttons stay as they are.
void UIPlayGamePage::OnRefreshBtnState() {
    const auto scene = GameLevel4001::curActiveScene();
    if (!scene) return;
    SetBtnState(btnAnswer, scene->isShowAnswer ? Price::Free : Price::Advert);
    SetBtnState(btnTips, scene->isShowTips ? Price::Free : Price::Advert);
    ShowAnswerButton(scene->isShowTips);
    LockTips(scene->isShowAnswer);
}

void UIPlayGamePage::LockTips(bool isLocked) {
    // The padlock takes the bulb's place, as on the answer's own locked tile.
    btnTips->Child("Lock")->SetActive(isLocked);
    btnTips->Child("Icon")->SetActive(!isLocked);
}

void UIPlayGamePage::ShowAnswerButton(bool isOffered) {
    btnAnswer->SetActive(isOffered);
    btnAnswerLock->SetActive(!isOffered);
}

// Three cases: after the answer the button does nothing, after the hint it shows the hint again
// without an advert, and before that it offers one. The buttons change in the reward callback, so
// they stay as they are until the reward comes.
void UIPlayGamePage::OnShowTips() {
    const auto scene = GameLevel4001::curActiveScene();
    if (!scene || scene->isShowAnswer) return;
    if (scene->isShowTips) return OnShowTipsNoCost();
    OfferRewardAd({this, [this] {
                       GrantTips();
                       SetBtnState(btnTips, Price::Free);
                       ShowAnswerButton(true);
                   }});
}

void UIPlayGamePage::OnShowTipsNoCost() {
    // This method is also reached by an event, which may arrive after the page has closed.
    if (hasLeft_) return;
    RefillHp(CurrentLevel());
    PushPopup(PopupData::For("PopupTips", GlobalConfig::GetText("關卡提示"), CurrentLevel().Cfg().tipsInfo));
    TrackLevel(GameTrackEventConfig::level_tips1);
}

void UIPlayGamePage::OnClickAnswer() {
    const auto scene = GameLevel4001::curActiveScene();
    if (!scene) return;
    if (scene->isShowAnswer) return Publish(EventId_ShowAnswer);
    OfferRewardAd({this, &GrantAnswer});
}

void UIPlayGamePage::ShowAnswer() {
    if (hasLeft_) return;
    PushPopup(PopupData::For("PopupAnswer", GlobalConfig::GetText("關卡答案"), GameLevel4001::AnswerInfo()));
    TrackLevel(GameTrackEventConfig::level_tips2);
    // Set here rather than in OnClickAnswer, so that the buttons also change when another
    // publisher sends EventId_ShowAnswer.
    SetBtnState(btnAnswer, Price::Free);
    LockTips(true);
}

void UIPlayGamePage::AddTime() {
    OfferRewardAd({this, [] {
                       Publish(EventId_TimeAdd, kSecondsForAdvert);
                       TrackLevel(GameTrackEventConfig::level_time_add3);
                   }});
}

void UIPlayGamePage::OnSkip() {
    const auto skip = [] {
        // The skip is reported while the level is still the current one; the move to the next
        // comes after.
        Publish(EventId_SkipLevel, Progression().CurrentLevelData());
        Publish(EventId_StartNextLevel);
    };
    if (DataSaveManager::Player().coin < kCoinsToSkip) return OfferRewardAd({this, skip});
    OfferFullAd();
    Publish(EventId_CoinsChange, -kCoinsToSkip);
    skip();
}

}  // namespace Kestrune
