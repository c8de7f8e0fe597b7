// A clue in a scene: its lines and sound, its flight into the clue bar, and its blinking hint frame.
//
// The clue's node has the children "icon" (child 0, which flies), "kuang" (child 1, the frame) and "name".
#pragma once

#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/node.h"

namespace Kestrune {

class GameLevel4001;

class clueItem final : public Engine::Component {
public:
    /// The lines that it speaks, each for `time`.
    std::vector<std::string> dialogueGroup;
    Engine::Seconds time{2};
    Engine::Handle<Engine::AudioClip> audioClip;
    /// The sound's name, when the words come from the level text file.
    std::string soundTxt;
    bool IsCollected = false;
    /// Its hint frame blinks only while it is visible.
    bool IsEnable = false;

    Engine::Ref<Engine::Node> kuangObj() const { return GetNode().Child("kuang"); }
    /// Whether the graphic that takes its taps is enabled.
    bool IsVisible() const;
    void ShowFrame() const;

    /// Marks it collected by `collector`, whose node has the children "Obj_target" and "Obj_par". It will fly
    /// to `cell` and fill slot `index` of the host's bar.
    void Init(Engine::Ref<Engine::Node> cell, int index, Engine::Component& collector, GameLevel4001& host);
    /// Starts the flight. It belongs to the collector, and so goes on if the clue is deactivated.
    void PlayAni();

    void Load(Engine::Fields& fields) override;

private:
    void OnCreate() override;
    void Update() override;
    static Engine::Routine PlayAnimation(Engine::Ref<clueItem> clue);
    Engine::Ref<Engine::Node> LiftIcon();
    void Land(Engine::Node& icon);

    bool wasVisible_ = false;
    Engine::Ref<Engine::Node> cell_;
    int curIndex_ = 0;
    Engine::Ref<Engine::Component> collector_;
    Engine::Ref<GameLevel4001> host_;
};

/// The blinking of a clue's frame, added once the player has paid for the answer.
class KuangItem final : public Engine::Component {
public:
    /// Starts it on a clue that is still to be found.
    static void AddTo(Engine::Node& clue);
    /// Stops and removes it, if the clue has one.
    static void RemoveFrom(const Engine::Node& clue);

    /// Starts blinking, unless the clue is hidden and follows its visibility.
    void PlayTipsAni();
    void StopPlay();
    void OpenImg() const;
    void CloseImg() const;

private:
    void Play();

    Engine::Tween blink_;
};

}  // namespace Kestrune
