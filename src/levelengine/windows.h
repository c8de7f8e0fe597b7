// What a scene opens over its picture: a close-up, a zoom window with clues of its own, a phone.
#pragma once

#include <vector>

#include "framework/ui/abutton.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {

/// A close-up that a tap closes, from a second after it was first opened.
class PictureWindow : public ANodelet {
public:
    /// The whole picture; found when it is first shown.
    Engine::Ref<AButton> btn;
    /// Runs as it closes, before its clue is collected.
    Engine::Callback<> trigger;

    void OnShow();
    void OpenClose() { canClose_ = true; }
    /// Closing the picture collects `item`.
    void SetTriggerClueItem(SceneObjectBase& scene, Engine::Node& item);
    void SetOnClick(Engine::Callback<> action) { trigger = std::move(action); }

    void InitEvent() override;

private:
    void Close();

    Engine::Ref<SceneObjectBase> scene_;
    Engine::Ref<Engine::Node> item_;
    bool canClose_ = false;
};

/// The cross of a close-up, an overlay or a zoom window. It stands centred on the top right corner of the
/// window's picture, its first child with an image, wherever that is drawn and however it moves. Where the
/// template put it is as far right and as high as it goes, clear of the clue bar and the title; without a
/// picture it stays there.
class CloseCross final : public Engine::Component {
    void OnCreate() override { limit_ = GetNode().LocalPosition(); }
    void OnEnable() override { StandOnCorner(); }
    void LateUpdate() override { StandOnCorner(); }
    void StandOnCorner();

    /// The highest and rightmost place of its centre, in its parent's space.
    Engine::Vec2 limit_;
};

/// The base of the scripted phone chats.
class PhoneWindow : public ANodelet {
public:
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the chats that override it keep the callback.
    virtual void ShowPhone(Engine::Callback<> /*finish*/) {}
};

/// A part of the scene seen up close. Its clues count for the scene, but are not among the scene's `items`.
class SceneWindow : public ANodelet {
public:
    std::vector<Engine::Ref<clueItem>> Items;

    virtual void Init(SceneObjectBase& objBase);
    /// Shows the clues' frames: those collected, and once the answer is paid for the others, blinking.
    virtual void Show();
    /// Hides the frames.
    virtual void Hide();
    virtual void ShowTips() { needShowTips_ = true; }
    void InitItem();

    /// Activates the window, then runs `Show`.
    void Open();

private:
    Engine::Ref<SceneObjectBase> scene_;
    bool needShowTips_ = false;
};

}  // namespace Kestrune
