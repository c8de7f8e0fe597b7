/*
 * Runs a scene from set-up to exit. `Init` finds the nodes, binds the clue buttons and subscribes
 * to events; `OnEnterScene` makes the scene the current one; taps then collect clues until the
 * last one wins, and a delayed `ChangeScene` hands control back to the host. `outcome_` decides
 * which of win, failure, revive and switch still count, and `boxWrites_` decides which timer may
 * hide the dialogue box. Collecting needs the `context` that `Init` finds.
 */
#include "levelengine/scene_object_base.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/core/utils.h"
#include "game/game_manager.h"
#include "levelengine/clue_bar.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr Seconds kSwitchDelay = 2s;

const GameConfig::Game_LevelCfg& CurrentLevelRow() {
    return GameManager::Instance()->levelController().CurrentLevelData()->Cfg();
}

/// Empty for a language that uses the clips as they are.
std::string_view VoiceFolder(LocalizeUtils::Language language) {
    switch (language) {
        case LocalizeUtils::Language::KR: return "KR";
        case LocalizeUtils::Language::JP: return "JP";
        case LocalizeUtils::Language::EN: return "EN";
        default: return "";
    }
}

clueItem& ClueOf(const AButton& button) {
    return button.GetNode().Get<clueItem>();
}

}  // namespace

REGISTER_COMPONENT(SceneObjectBase).Method("ClickClueItem", &SceneObjectBase::ClickClueItem);

void SceneObjectBase::Load(Fields& fields) {
    fields.Read("des", des);
    fields.Read("title", title);
    fields.Read("failDes", failDes);
    fields.Read("tips", tips);
    fields.Read("answer", answer);
    fields.Read("audioClip", audioClip);
    fields.Read("audioName", audioName);
    fields.Read("IsReadCfg", IsReadCfg);
    fields.Read("isEnable", isEnable);
}

// Set-up and entry.

void SceneObjectBase::Init() {
    context = Get<GameLevel4001>("../..");
    Content = Child("view/Viewport/Content");
    ItemRoot = Content->Child("bg/Items");
    Obj_temp = Content->Find("bg/Obj_temp");
    Txt_dialog = Get<Text>("Obj_text/Txt_dialog");
    if (const Ref<Node> view = GetNode().Find("view")) scrollRect = view->TryGet<ScrollView>();
    // The first stop of a clue's flight must never take a tap meant for the picture.
    if (const Ref<Node> target = GetNode().Find("Obj_target")) {
        if (const auto image = target->TryGet<Graphic>()) image->raycastTarget = false;
    }

    items = ItemRoot->GetAllInChildren<AButton>();
    // This also counts children that are inactive now, which `items` leaves out: with 8 children
    // of which 2 are hidden, `items` has 6 buttons and the scene needs 8 clues.
    itemsCount = ItemRoot->ChildCount();
    for (const Ref<AButton>& button : items) BindClue(button);
    SubscribeToEvents();
    if (isEnable) ShowKuang();

    RefreshCount();
    Get<Text>("Txt/Count")->color = kWhite;
    const Ref<Text> label = Get<Text>("Txt");
    label->SetText("线索:");
    label->color = kWhite;
    isInit_ = true;
}

void SceneObjectBase::SubscribeToEvents() {
    Subscribe(EventId_JumpLevel, &SceneObjectBase::JumpSceneForCheat);
    Subscribe(EventId_OpenDesText, &SceneObjectBase::OpenDes);
    Subscribe(EventId_ForceOpenDesTextObj, &SceneObjectBase::SetTextTrueOrFalse);
    Subscribe(RefreshDesTextObj, &SceneObjectBase::RefreshTxt);
    Subscribe(EventId_SceneRevive, &SceneObjectBase::Revive);
    Subscribe(EventId_SceneShowDialog, &SceneObjectBase::OnShowDialog);
    // The event reaches every subscribed scene, so the flag is raised only in the current one.
    // `|=` keeps a flag that is already set.
    Subscribe(EventId_AdShowTips, [this] { isShowTips |= IsCurrent(); });
    Subscribe(EventId_AdShowAnswer, [this] { isShowAnswer |= IsCurrent(); });
}

void SceneObjectBase::SetCfgDataList(const std::vector<LevelTextModel>& rows) {
    // From now on a tapped clue plays the sound named in `soundTxt` in place of its own clip.
    isLoadCfg_ = true;
    DistributeLevelText(rows, *this);
}

void SceneObjectBase::OnEnterScene(const Payload& /*param*/) {
    if (IsReadCfg) {
        const auto& row = CurrentLevelRow();
        title = LocalizeUtils::GetLocalizeText(row.des);
        answer = LocalizeUtils::GetLocalizeText(row.answerInfo);
        tips = LocalizeUtils::GetLocalizeText(row.tipsInfo);
    }
    // Without a title the host's title and answer both stay as they were, even if this scene has
    // an answer.
    if (!title.empty()) {
        Publish(EventId_SetTittle, title);
        GameLevel4001::TipsInfo() = title;
        GameLevel4001::AnswerInfo() = answer;
    }
    Publish(EventId_RefreshGridView);
    GameLevel4001::curActiveScene() = this;
    Get<GameLevel4001>("../..")->isOpenTips = false;
    // A scene that was left and is entered again can be won or failed anew. Any other outcome is
    // kept.
    if (outcome_ == Outcome::Left) outcome_ = Outcome::Open;
    // The script's `Init` may have changed how many clues there are.
    RefreshCount();
    SetShield(false);
    Publish(EventId_OnSceneEnter);
}

bool SceneObjectBase::IsCurrent() const {
    return GameLevel4001::curActiveScene() == this;
}

// Clues.

void SceneObjectBase::BindClue(AButton& button) {
    button.SetClickCallback(this, [this, clue = Ref<Node>(button.GetNode())] { ClickClueItem(clue); });
}

void SceneObjectBase::ClickClueItem(Node& item) {
    if (std::ranges::find(haveAddList, &item, &Ref<Node>::Get) != haveAddList.end()) return;
    // In a scene that is hidden the clue could not fly, and the shield would stay up.
    if (!GetNode().IsActiveInHierarchy()) return;
    clueItem& clue = item.Get<clueItem>();
    Publish(EventId_Shield, true);
    // Added before the count is shown and the hooks run, since they all go by the size of this
    // list. It also makes a second tap on the clue return at the top.
    haveAddList.emplace_back(item);
    KuangItem::RemoveFrom(item);
    if (isLoadCfg_) {
        PlayNamedVoice(clue.soundTxt);
    } else {
        PlayVoice(clue.audioClip);
    }

    // The index starts at -1, so the first clue takes slot 0. The slot is reserved before its cell
    // is asked for in the next line.
    context->ReserveSlot(++curIndex_);
    clue.Init(context->GetTransByIndex(curIndex_), curIndex_, *this, context);
    clue.PlayAni();
    SpeakClue(clue);
    RefreshCount();

    // Runs before the test for the end, so a script can still change `itemsCount` or `isAutoEnd`
    // with the last clue.
    CheckCondition();
    if (isAutoEnd && isAllCollect()) OnSceneEnd();
    Utils::PlayAudio("pass");
}

Ref<Node> SceneObjectBase::FindItem(std::string_view name) const {
    for (const Ref<AButton>& button : items) {
        if (button->GetNode().Name() == name) return button->GetNode();
    }
    return nullptr;
}

void SceneObjectBase::SetClueVisible(const Node& clue, bool visible) {
    // Only the graphic is switched; the node stays active.
    if (!clue.Get<clueItem>()->IsCollected) clue.Get<Graphic>()->SetEnabled(visible);
}

void SceneObjectBase::SetItemState(std::string_view name, bool visible) const {
    if (const Ref<Node> clue = FindItem(name)) SetClueVisible(clue, visible);
}

bool SceneObjectBase::GetItemState(std::string_view name) const {
    const Ref<Node> clue = FindItem(name);
    return clue && clue->Get<clueItem>()->IsCollected;
}

// `index` is a place in `items`, and one outside the list, negative ones included, makes `at`
// throw. A clue that is not collected keeps its frame.
void SceneObjectBase::HideShowKuang(int index) const {
    const auto hideFrame = [](const AButton& button) {
        if (ClueOf(button).IsCollected) ClueOf(button).kuangObj()->Hide();
    };
    if (index == kAllClues) {
        std::ranges::for_each(items, hideFrame);
    } else {
        hideFrame(items.at(static_cast<std::size_t>(index)));
    }
}

void SceneObjectBase::ShowKuang() const {
    for (const Ref<AButton>& button : items) ClueOf(button).IsEnable = true;
}

void SceneObjectBase::RefreshCount() const {
    Get<Text>("Txt/Count")->SetText(fmt::format("{}/{}", CollectedCount(), itemsCount));
}

TargetSlots SceneObjectBase::InitTargetData() const {
    TargetSlots slots;
    // The larger number wins, so that neither a hidden clue nor a count changed by the script runs
    // out of slots: 6 buttons and a count of 8 ask for 8.
    GrowSlots(slots, std::max(static_cast<int>(items.size()), itemsCount));
    return slots;
}

// Outcomes.

void SceneObjectBase::OnSceneEnd() {
    if (outcome_ == Outcome::Left) return;
    if (outcome_ == Outcome::Failed || outcome_ == Outcome::FailedThenWon) {
        // The win is only noted here; `Revive` calls this method again to carry it out.
        outcome_ = Outcome::FailedThenWon;
        return;
    }
    outcome_ = Outcome::Won;
    // A `GetSwitchSceneDelayTime` of 1.5 s makes the switch come after 3.5 s. The host prepares
    // the next scene during that wait.
    After(GetSwitchSceneDelayTime() + kSwitchDelay, &SceneObjectBase::ChangeScene);
    if (context) context->PrepareNextScene();
    OnSceneComplete();
}

void SceneObjectBase::OnSceneComplete() {
    if (outcome_ == Outcome::Left) return;
    Publish(EventId_PauseGameTimeCount);
    SetShield(true);
}

bool SceneObjectBase::AnnounceFailure() {
    // Only an open scene can fail. After a win or an earlier failure nothing is published, so the
    // failure is not announced twice.
    if (outcome_ != Outcome::Open) return false;
    outcome_ = Outcome::Failed;
    Publish(EventId_LevelFail);
    Publish(EventId_PauseGameTimeCount);
    return true;
}

void SceneObjectBase::OnSceneFail() {
    if (AnnounceFailure()) SetShield(true);
}

void SceneObjectBase::Revive(const Payload& obj) {
    // Read before the outcome is reset to `Open`, which would lose the waiting win.
    const bool isWinWaiting = outcome_ == Outcome::FailedThenWon;
    if (isWinWaiting || outcome_ == Outcome::Failed) outcome_ = Outcome::Open;
    OnSceneRevive(obj);
    // Has to follow `OnSceneRevive`, which lowers the shield and starts the clock; the win then
    // raises the shield and pauses the clock again. The other way round, the won scene would be
    // left open with its clock running.
    if (isWinWaiting) OnSceneEnd();
}

void SceneObjectBase::OnSceneRevive(const Payload& /*obj*/) {
    SetShield(false);
    Publish(EventId_StartGameTimeCount, CurrentLevelRow().time);
}

void SceneObjectBase::ChangeScene() {
    if (outcome_ == Outcome::Left) return;
    context->SetScene();
    context->isOpenTips = false;
    ExcuteEvent();
}

void SceneObjectBase::JumpSceneForCheat() {
    if (context) context->SetScene();
}

void SceneObjectBase::DestoryScene() {
    // `Left` blocks a later end, failure or switch, and the calls below drop the event handlers
    // and a `ChangeScene` that is still waiting.
    outcome_ = Outcome::Left;
    UnsubscribeAll();
    CancelDelayed();
}

void SceneObjectBase::ExcuteEvent() {
    Publish(EventId_ContinueTimeCount);
}

void SceneObjectBase::SetShield(bool raised) const {
    // A scene without an "Obj_shield" simply has no shield.
    if (const Ref<Node> shield = GetNode().Find("Obj_shield")) shield->SetActive(raised);
}

// The dialogue box.

void SceneObjectBase::OpenDes(const Ref<clueItem>& clue) {
    if (GetNode().IsActiveSelf()) SpeakClue(clue);
}

void SceneObjectBase::SpeakClue(const clueItem& clue) {
    // Lines of the clue before would otherwise go on writing into the same box between the new
    // ones.
    clueLines_.Stop();
    clueLines_ = StartRoutine(PlayDia(clue.dialogueGroup, clue.time));
}

Routine SceneObjectBase::PlayDia(std::vector<std::string> lines, Seconds time) {
    // Stops a group that `PlayDialog` is playing, which writes into the same box.
    Publish(StopDiaLogCor);
    // Taken before the loop for a clue without lines: the two numbers are then equal, and the box
    // is closed at once.
    int written = boxWrites_;
    for (const std::string& line : lines) {
        SetTextTrueOrFalse(true);
        SetDialogText(line);
        written = boxWrites_;
        co_await (time + 0.02s);
    }
    // If the last line was write 7 and another text came as write 8 during its stay, the box is
    // left open for the newer words.
    if (boxWrites_ == written) SetTextTrueOrFalse(false);
}

void SceneObjectBase::OnShowDialog(const DialogueInfo& info) {
    if (!IsCurrent() || info.words.empty()) return;
    // Must come before the routine starts, because the number handed over has to be that of these
    // words.
    SetDialogText(info.words);
    StartRoutine(ShowDialogByTime(info.time, boxWrites_));
    if (info.audioClip) {
        PlayVoice(info.audioClip);
    } else {
        PlayNamedVoice(info.audioName);
    }
}

Routine SceneObjectBase::ShowDialogByTime(Seconds time, int written) {
    SetTextTrueOrFalse(true);
    co_await time;
    if (boxWrites_ == written) SetTextTrueOrFalse(false);
}

void SceneObjectBase::RefreshTxt(const Payload& txt) {
    // This counts as a write too, so the timer of an earlier line does not hide words that
    // `PlayDialog` sends.
    if (IsCurrent()) SetDialogText(txt.Or<std::string>());
}

void SceneObjectBase::SetDialogText(std::string_view words) {
    ++boxWrites_;
    SetWords(Txt_dialog, words);
    // Measured after the new words are set. Exactly two lines get the height of 100; any other
    // number gets 74.
    Child("Obj_text")->sizeDelta.y = Txt_dialog->LineCount() == 2 ? 100 : 74;
}

void SceneObjectBase::PlayNamedVoice(std::string_view name) {
    if (NamesAudio(name)) LoadLevelAudio(context->CurLevelData()->Cfg().prefabPath, name, {this, &PlayVoice});
}

Handle<AudioClip> SceneObjectBase::CheckAudio(const Handle<AudioClip>& clip) {
    const std::string_view folder = VoiceFolder(GameManager::curLanguage());
    if (!clip || folder.empty()) return clip;
    // For a level with `prefabPath` 12, Korean and a clip named "knock", the path is
    // "Audio_EN/Level12/KR/knock".
    return Runtime::Current().GetAssets().Load<AudioClip>(
        fmt::format("Audio_EN/Level{}/{}/{}", CurrentLevelRow().prefabPath, folder, clip->name));
}

}  // namespace Kestrune
