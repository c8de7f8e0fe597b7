// The popups that help with the active scene: its hint, its answer, and a choice between the two.
#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "framework/core/localize_utils.h"
#include "game/data_save_manager.h"
#include "levelengine/game_level_4001.h"
#include "levelengine/scene_object_base.h"
#include "pages/page_tools.h"
#include "pages/popups/pausing_popup.h"

namespace Kestrune {
namespace {

using namespace Engine;

class HelpPopup : public PausingPopup {
protected:
    void BindClose(std::string_view path) { PopIn(Bind(path, &PopupItem::Close)->GetNode(), 0.12s); }

    void ShowSceneText(std::string SceneObjectBase::*text) {
        if (const auto scene = GameLevel4001::curActiveScene()) {
            Get<Text>("DesTMP")->SetText(LocalizeUtils::GetLocalizeText((*scene).*text));
        }
    }
};

class PopupTips final : public HelpPopup {
    void InitEvent() override {
        HelpPopup::InitEvent();
        Bind("BtnAnswer", &PopupTips::ShowAnswer);
        BindClose("BtnClosed");
        ShowSceneText(&SceneObjectBase::tips);
    }

    /// The answer's popup then takes this one's place.
    void ShowAnswer() { OfferRewardAd({this, &GrantAnswer}); }
};

class PopupAnswer final : public HelpPopup {
    void InitEvent() override {
        HelpPopup::InitEvent();
        BindClose("BtnClosed");
        ShowSceneText(&SceneObjectBase::answer);
    }

    void Close() override {
        HelpPopup::Close();
        Publish(EventId_ContinueTimeCount);
    }
};

/// Goes by what the save says was bought for the whole level, not by the scene.
class PopupTipsOrAnswer final : public HelpPopup {
    void InitEvent() override {
        HelpPopup::InitEvent();
        const auto btnTips = Bind("BtnTips", &PopupTipsOrAnswer::ShowTips);
        const auto btnAnswer = Bind("Answer/BtnAnswer", &PopupTipsOrAnswer::ShowAnswer);
        BindClose("BtnClose");

        tipsNeedAd = MarkPrice(btnTips->GetNode(), DataSaveManager::Levels().levelTips);
        answerNeedAd = MarkPrice(btnAnswer->GetNode(), DataSaveManager::Levels().lelveAnswers);
        btnAnswer->interactable = !tipsNeedAd;
        Child("Answer")->SetActive(!tipsNeedAd);
        Child("AnswerLocked")->SetActive(tipsNeedAd);
    }

    /// Whether the button costs an advert, given the numbers of the levels for which it has been bought.
    static bool MarkPrice(Node& button, const std::vector<int>& boughtFor) {
        const bool needAd = std::ranges::count(boughtFor, CurrentLevel().Cfg().cfgIndex + 1) == 0;
        button.Child("Sprite2/ImageAd")->SetActive(needAd);
        if (!needAd) button.Child("Sprite2/TMP")->anchoredPosition.x = 0;
        return needAd;
    }

    void ShowTips() {
        if (!tipsNeedAd) return Publish(EventId_ShowTips);
        OfferRewardAd({this, &GrantTips});
    }

    void ShowAnswer() {
        if (!answerNeedAd) return Publish(EventId_ShowAnswer);
        OfferRewardAd({this, &GrantAnswer});
    }

    void Close() override {
        HelpPopup::Close();
        Publish(EventId_ContinueTimeCount);
    }

    bool tipsNeedAd = true;
    bool answerNeedAd = true;
};

REGISTER_COMPONENT(PopupTips);
REGISTER_COMPONENT(PopupAnswer);
REGISTER_COMPONENT(PopupTipsOrAnswer);

}  // namespace
}  // namespace Kestrune
