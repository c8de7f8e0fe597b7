// What every scene does: it collects clues, shows lines, and is won, failed, revived and left. Scripts derive
// from `StoryScene` or `RoomScene`, which add the words to write a scene in.
//
// Invariants: the first outcome holds. A failure is ignored once the scene is won, or failed and not yet
// revived; a win that arrives while it is failed waits for the revive. A scene that the host has left can no
// longer end, fail or switch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/ui/abutton.h"
#include "levelengine/clue_item.h"
#include "levelengine/dialogue.h"
#include "levelengine/game_level_4001.h"

namespace Kestrune {

struct TargetData;

class SceneObjectBase : public ANodelet {
public:
    static constexpr std::string_view AudioUrl = "Assets/Adr/Audio";
    /// For `HideShowKuang`.
    static constexpr int kAllClues = 999;

    // From the template or the level text file.
    /// Shown on the intro mask.
    std::string des = "des";
    std::string title = "title";
    std::string failDes = "failDes";
    std::string tips = "tips";
    std::string answer = "answer";
    /// The intro's narration: a clip, or else a sound in the level's audio folder.
    Engine::Handle<Engine::AudioClip> audioClip;
    std::string audioName;
    /// Title, hint and answer come from the level's row.
    bool IsReadCfg = false;
    /// Hint frames follow the clues' visibility.
    bool isEnable = false;

    /// The clues that were active at `Init`, in order.
    std::vector<Engine::Ref<AButton>> items;
    /// The clues collected so far, in order.
    std::vector<Engine::Ref<Engine::Node>> haveAddList;
    /// How many the scene needs: the children of `ItemRoot`, unless the script says otherwise.
    int itemsCount = 0;
    /// The last clue wins the scene.
    bool isAutoEnd = true;
    /// Paid for in this scene.
    bool isShowTips = false;
    bool isShowAnswer = false;

    // Found by `Init`.
    Engine::Ref<GameLevel4001> context;
    /// The picture, which zooms and scrolls.
    Engine::Ref<Engine::Node> Content;
    Engine::Ref<Engine::Node> ItemRoot;
    /// Empty in a scene without one.
    Engine::Ref<Engine::Node> Obj_temp;
    Engine::Ref<Engine::Text> Txt_dialog;
    Engine::Ref<Engine::ScrollView> scrollRect;

    // The hooks, in the order of a scene's life. An override calls its base first.
    /// Before the first intro; every scene but the first is still inactive.
    virtual void Init();
    /// Just before the intro starts.
    virtual void ExcuteOtherEvent() {}
    /// As the intro starts.
    virtual void OnEnterScene(const Payload& param);
    /// The intro is over, and play begins.
    virtual void OnFinishDes() {}
    /// Every frame while the scene is shown.
    virtual void OnUpdate() {}
    /// Collects a clue, unless it is collected already.
    virtual void ClickClueItem(Engine::Node& item);
    /// After each clue, which is already counted.
    virtual void CheckCondition() {}
    /// Wins: the host moves on after 2 s and `GetSwitchSceneDelayTime`.
    virtual void OnSceneEnd();
    virtual void OnSceneComplete();
    virtual Engine::Seconds GetSwitchSceneDelayTime() { return {}; }
    virtual void OnSceneFail();
    /// `obj` is the scene to revive.
    virtual void OnSceneRevive(const Payload& obj);
    virtual void OnSceneClose() { CancelDelayed(); }
    /// The host leaves the scene, or is destroyed; `Init` may never have run.
    virtual void DestoryScene();
    /// After the host has moved on.
    virtual void ExcuteEvent();
    virtual void SetAllItemsState(bool enable) { ItemRoot->SetActive(enable); }

    bool IsInit() const { return isInit_; }
    int CollectedCount() const { return static_cast<int>(haveAddList.size()); }
    bool isAllCollect() const { return CollectedCount() >= itemsCount; }

    /// Reveals or hides the first clue of that name, if there is one.
    void SetItemState(std::string_view name, bool visible) const;
    /// Whether the first clue of that name is collected.
    bool GetItemState(std::string_view name) const;
    /// Hides the frame that a collected clue leaves in the picture.
    void HideShowKuang(int index = kAllClues) const;
    /// The hint-frame switch: a clue's frame blinks only while the clue is visible.
    void ShowKuang() const;
    /// Makes a tap on the button collect the clue that it is on.
    void BindClue(AButton& button);
    void RefreshCount() const;

    std::vector<std::shared_ptr<TargetData>> InitTargetData() const;
    void SetCfgDataList(const std::vector<LevelTextModel>& rows);
    /// The clip's variant for the current language; none if that language has variants but not of this clip.
    static Engine::Handle<Engine::AudioClip> CheckAudio(const Engine::Handle<Engine::AudioClip>& clip);

    void Load(Engine::Fields& fields) override;

protected:
    /// Fails the level and stops its clock, without the shield. False if the failure came too late to count.
    bool AnnounceFailure();
    /// The first clue of that name in `items`; empty if there is none.
    Engine::Ref<Engine::Node> FindItem(std::string_view name) const;
    /// A collected clue stays out of the picture.
    static void SetClueVisible(const Engine::Node& clue, bool visible);

private:
    enum class Outcome { Open, Won, Failed, FailedThenWon, Left };

    void Update() override { OnUpdate(); }
    void SubscribeToEvents();
    bool IsCurrent() const;
    void SetShield(bool raised) const;
    void Revive(const Payload& obj);
    void ChangeScene();
    void JumpSceneForCheat();

    void OpenDes(const Engine::Ref<clueItem>& clue);
    void SpeakClue(const clueItem& clue);
    Engine::Routine PlayDia(std::vector<std::string> lines, Engine::Seconds time);
    void OnShowDialog(const DialogueInfo& info);
    Engine::Routine ShowDialogByTime(Engine::Seconds time, int written);
    void SetTextTrueOrFalse(bool shown) { Child("Obj_text")->SetActive(shown); }
    void RefreshTxt(const Payload& txt);
    void SetDialogText(std::string_view words);
    void PlayNamedVoice(std::string_view name);

    Outcome outcome_ = Outcome::Open;
    bool isInit_ = false;
    bool isLoadCfg_ = false;
    /// The clue-bar slot filled last.
    int curIndex_ = -1;
    Engine::RoutineHandle clueLines_;
    /// Counts what has been put in the dialogue box. A line's timer hides the box only while its own words
    /// are the last there, so that an earlier one cannot cut a later one short.
    int boxWrites_ = 0;
};

}  // namespace Kestrune
