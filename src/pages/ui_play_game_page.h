// The page on which every level is played: it loads the level, shows its title, runs its countdown, and sells
// hints, answers and time for adverts. The buttons' side is in ui_play_game_buttons.cpp.
//
// Invariants: there is at most one level instance, and none once the page is closed. From the moment the
// player leaves, the page loads nothing and asks for no popup. Every block of the screen that it raises ends.
#pragma once

#include <vector>

#include "engine/anim/rig.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base.h"
#include "game/level_data.h"

namespace Kestrune {

class UIPlayGamePage final : public UIBase {
public:
    void InitEvent() override;
    void Preload(Engine::Callback<> cb) override;
    /// Loads the level of the page data, in place of the one being played.
    void InitView() override;
    using UIBase::Close;
    void Close() override;
    void OnBack() override { hasLeft_ = true; }
    Payload GetBackData() override { return 2; }

    /// What the countdown has left.
    Engine::Seconds TimeLeft() const { return timeCount; }

    // No control of the shipped layout leads to these.
    void OnSkip();
    void OnResetGameNoHp() { Restart(); }
    void PlayHpToMaxAni();
    /// Breaks the heart of the hit point that is being lost.
    void PlayAni();

private:
    /// A next level is centred, wherever its template puts it.
    enum class Arrival { Normal, Next };
    enum class Price { Free, Advert };

    void Update() override;

    // Loading.
    void Restart();
    void LoadNewLevel(const LevelPtr& level);
    void OnLoadLevel(Arrival arrival);
    void OnTemplateLoaded(const Engine::Template& layout, const LevelPtr& level, Arrival arrival);
    void OnLoadFailed();
    void DropLevel();
    void PrepareNextOpening();

    // The two clocks.
    void SubscribeToClockEvents();
    void OnTimeNotEnough(bool hasRunOut);
    void SendLevelTime();

    // The buttons.
    void InitButtons();
    static void SetBtnState(Engine::Node& button, Price price);
    void OnRefreshBtnState();
    void ShowAnswerButton(bool isOffered);
    /// After the answer has been shown, the hint is spent.
    void LockTips(bool isLocked);
    void OnShowTips();
    void OnShowTipsNoCost();
    void OnClickAnswer();
    void ShowAnswer();
    void AddTime();

    Engine::Ref<Engine::Text> rankTmp;
    Engine::Ref<Engine::Text> levelTmp;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Node> topObj;
    Engine::Ref<Engine::Node> bottomObj;
    Engine::Ref<Engine::Node> timeObj;
    Engine::Ref<Engine::Node> gameContainer;
    Engine::Ref<Engine::Node> btnTips;
    Engine::Ref<Engine::Node> btnAnswer;
    Engine::Ref<Engine::Node> btnAnswerLock;
    std::vector<Engine::Ref<Engine::Rig>> hearts_;

    Engine::Ref<Engine::Node> levelInstance_;
    /// The mask that the next level opens under, asked for ahead while a won level waits to be left.
    std::vector<Engine::Handle<Engine::Sprite>> comingMask_;
    /// The key of the template that the page holds; empty while it holds none.
    std::string lastLevelPath;
    /// Tells the load that is wanted from one that a later request has overtaken.
    int loadNumber_ = 0;
    bool hasLeft_ = false;
    bool isNext = false;
    bool isGameReady = false;

    bool needTime = false;
    bool canTimeCount = false;
    Engine::Seconds timeCount{};
    bool canCounterLevelTime = false;
    /// Over every attempt since it was last sent.
    Engine::Seconds levelPlayTime{};
};

}  // namespace Kestrune
