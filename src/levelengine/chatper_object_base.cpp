/*
 * Drives a scene whose clues are collected by tapping them. Init finds the nodes and ties each
 * button to ClickClueItem, which records the clue, starts its flight, shows its lines and checks
 * whether the scene is finished. The last clue pauses the countdown and schedules ChangeScene,
 * which moves the host on and starts the countdown again.
 */
#include "levelengine/chatper_object_base.h"

#include "engine/scene/fields.h"
#include "framework/core/utils.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr Seconds kSwitchDelay = 2s;
constexpr Seconds kLineTime = 2.02s;

}  // namespace

void ChatperObjectBase::Load(Fields& fields) {
    fields.Read("Obj_tarpos", Obj_tarpos);
    fields.Read("des", des);
    fields.Read("audioClip", audioClip);
}

void ChatperObjectBase::Init() {
    if (const Ref<Node> host = GetNode().Find("../..")) gameLevel = host->TryGet<GameLevel4001>();
    if (const auto target = Child("Obj_target")->TryGet<Image>(); target && gameLevel)
        target->raycastTarget = false;
    Content = Child("view/Viewport/Content");
    ItemRoot = Content->Child("bg/Items");
    items = ItemRoot->GetAllInChildren<AButton>();
    itemsCount = ItemRoot->ChildCount();
    for (const Ref<AButton>& button : items) {
        button->SetClickCallback(this, [this, button] { ClickClueItem(button->GetNode()); });
    }
    Subscribe(EventId_JumpLevel, &ChatperObjectBase::JumpSceneForCheat);
}

void ChatperObjectBase::ExcuteOtherEvent() {
    Subscribe(EventId_OpenDesText, &ChatperObjectBase::OpenDes);
}

void ChatperObjectBase::ClickClueItem(Node& item) {
    if (std::ranges::find(haveAddList, &item, &Ref<Node>::Get) != haveAddList.end()) return;
    const Ref<clueItem> clue = item.Get<clueItem>();
    haveAddList.emplace_back(item);
    KuangItem::RemoveFrom(item);
    PlayAudio(clue->audioClip);
    // curIndex starts at -1, so the first clue gets slot 0 and the third gets slot 2.
    clue->Init(Obj_tarpos, ++curIndex, *this, gameLevel);
    clue->PlayAni();
    OpenDes(clue);

    CheckCondition();
    if (std::ssize(haveAddList) >= itemsCount) {
        // With the default DelaySwitchScene the change comes 2 s after the last clue; an override
        // that returns 1 s makes it 3 s. The host is told to prepare at once, before that wait is
        // over.
        After(DelaySwitchScene() + kSwitchDelay, &ChatperObjectBase::ChangeScene);
        if (gameLevel) gameLevel->PrepareNextScene();
        OnSceneComplete();
    }
    Utils::PlayAudio("pass");
}

void ChatperObjectBase::OpenDes(const Ref<clueItem>& clue) {
    if (!GetNode().IsActiveSelf()) return;
    // Stopping the running lines first keeps two clues from writing to the same text box in turn.
    DiaCor.Stop();
    DiaCor = StartRoutine(PlayDia(clue->dialogueGroup));
}

// The lines are taken by value because the coroutine outlives the call that starts it and needs
// its own copy. Three lines keep the box up for about 3 x 2.02 = 6.06 s.
Routine ChatperObjectBase::PlayDia(std::vector<std::string> lines) {
    const Ref<Node> box = Child("Obj_text");
    for (const std::string& line : lines) {
        box->Show();
        SetWords(box->Get<Text>("Txt_dialog"), line);
        co_await kLineTime;
    }
    box->Hide();
}

void ChatperObjectBase::OnSceneComplete() {
    Publish(EventId_PauseGameTimeCount);
}

void ChatperObjectBase::ChangeScene() {
    gameLevel->SetScene();
    gameLevel->isOpenTips = false;
    ExcuteEvent();
}

void ChatperObjectBase::ExcuteEvent() {
    Publish(EventId_StartGameTimeCount);
}

void ChatperObjectBase::JumpSceneForCheat() {
    if (gameLevel) gameLevel->SetScene();
}

void ChatperObjectBase::PlayAudio(const Handle<AudioClip>& clip) {
    PlayVoice(clip);
}

Handle<AudioClip> ChatperObjectBase::CheckAudio(const Handle<AudioClip>& clip) {
    return SceneObjectBase::CheckAudio(clip);
}

}  // namespace Kestrune
