// A smaller base for a scene script than `SceneObjectBase`. Its clues fly to one fixed place, their lines
// stay for a fixed time, and the last one moves the host on. It has no shield, counter, failure or revive.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "framework/core/anodelet.h"

namespace Kestrune {

class AButton;
class clueItem;
class GameLevel4001;

struct TextObject {
    std::string Des;
    Engine::Seconds time{};
};

class ChatperObjectBase : public ANodelet {
public:
    /// Where collected clues fly to.
    Engine::Ref<Engine::Node> Obj_tarpos;
    std::string des;
    Engine::Handle<Engine::AudioClip> audioClip;

    // Found by `Init`.
    /// Empty under any other host.
    Engine::Ref<GameLevel4001> gameLevel;
    Engine::Ref<Engine::Node> Content;
    Engine::Ref<Engine::Node> ItemRoot;
    /// The clues that were active, in order.
    std::vector<Engine::Ref<AButton>> items;
    int itemsCount = 0;

    /// The clues collected so far, in order.
    std::vector<Engine::Ref<Engine::Node>> haveAddList;

    virtual void Init();
    /// Every frame while the scene is shown.
    virtual void OnUpdate() {}
    /// Collects a clue, unless it is collected already.
    virtual void ClickClueItem(Engine::Node& item);
    virtual void OnSceneComplete();
    /// After each clue, which is already counted.
    virtual void CheckCondition() {}
    /// After the host has moved on.
    virtual void ExcuteEvent();
    /// Added to the 2 s between the last clue and the next scene.
    virtual Engine::Seconds DelaySwitchScene() { return {}; }
    /// From here on, a tap in the clue bar replays a clue's lines.
    virtual void ExcuteOtherEvent();
    /// Pending delayed calls still run.
    virtual void DestoryScene() { UnsubscribeAll(); }

    /// Stops every effect sound and plays the clip.
    static void PlayAudio(const Engine::Handle<Engine::AudioClip>& clip);
    /// See `SceneObjectBase::CheckAudio`.
    static Engine::Handle<Engine::AudioClip> CheckAudio(const Engine::Handle<Engine::AudioClip>& clip);

    void Load(Engine::Fields& fields) override;

protected:
    ChatperObjectBase() = default;

private:
    void Update() override { OnUpdate(); }
    void OpenDes(const Engine::Ref<clueItem>& clue);
    Engine::Routine PlayDia(std::vector<std::string> lines);
    void ChangeScene();
    void JumpSceneForCheat();

    /// The clue-bar slot filled last.
    int curIndex = -1;
    Engine::RoutineHandle DiaCor;
};

}  // namespace Kestrune
