// The component on a level template's root. It starts, ends and completes the level; subclasses play it.
#pragma once

#include <memory>

#include "framework/core/anodelet.h"

namespace Kestrune {

class LevelData;

class BaseGameMode : public ANodelet {
public:
    /// Whether the in-level page shows and runs the countdown.
    bool needTimeCount = true;
    /// Destroyed with the host.
    Engine::Ref<Engine::Node> game3Dobj;
    bool islevelTouch = false;
    bool isGameEnd = false;
    bool isInitFinsh = false;

    const std::shared_ptr<LevelData>& CurLevelData() const { return data_; }

    void DestroyView() override;
    /// Starts play; the in-level page calls it once, right after making the instance.
    virtual void InitView(std::shared_ptr<LevelData> levelData);
    virtual void OnGameStart() {}
    /// Announces the completion, once.
    virtual void OnGameComplete();
    virtual void OnGameFail();
    /// Blocks the screen and vibrates, once.
    virtual void OnGameEnd();
    virtual void OnCorrect() {}
    virtual void OnWrong() {}
    virtual void OnResetLevel() { isGameEnd = isComplete_ = false; }
    virtual void OnShowTips() {}
    virtual void OnShowAnswer() {}
    /// Every frame until the level ends.
    virtual void OnUpdate() {}
    virtual void OnInitFinish() { isInitFinsh = true; }

    void Load(Engine::Fields& fields) override;

private:
    void Update() override;

    std::shared_ptr<LevelData> data_;
    bool isComplete_ = false;
};

}  // namespace Kestrune
