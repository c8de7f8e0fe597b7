// Insert Coin. A scrapped arcade game plays itself out in the alley, and its princess is the bait.
#include <cmath>

#include "levelengine/clue_item.h"
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// What the three stages share: endings that fade in, and drags that are judged by how far the pointer has
/// gone since the drag began.
class StageScene : public StoryScene {
public:
    void PlayAudio() { StartMusic("bgm4"); }

protected:
    void Init() override { SetUp({.ending = Ending::ByItsOwnRoad}); }

    /// From where the drag began, not from the press.
    static Vec2 Travel(const PointerEvent& event) { return event.position - event.dragStartPosition; }

    // Tests each axis alone, not the length. With a limit of 100, {90, 90} does not count although
    // it is about 127 long, while {101, 0} does. A travel equal to the limit is not enough.
    static bool HasMoved(const PointerEvent& event, float pixels) {
        const Vec2 travel = Travel(event);
        return std::abs(travel.x) > pixels || std::abs(travel.y) > pixels;
    }

    // The picture takes 1 s to fade in, then the text and the hook follow, and Fail gets 1 s more,
    // so the scene is lost about 2 s after the answer.
    void FadeInFailure() {
        Show("Fail");
        Fade("Fail/Image", 1, 1s).Then(this, [this] {
            Show("Fail/Txt_des");
            OnFailureShown();
            Fail(1s);
        });
    }

    // Called when the text node is visible and before Fail. SceneTwo3149 uses it to speak and
    // write its line.
    virtual void OnFailureShown() {}
};

/// The alley: the bully is only a picture, so hit him rather than pay.
class SceneOne3149 final : public StageScene {
    void Init() override {
        StageScene::Init();
        WireChooser(&SceneOne3149::Punch, &SceneOne3149::FadeInFailure);
    }

    void OnFinishDes() override { PlayAudio(); }

    void CheckCondition() override {
        if (isAllCollect()) Ask();
    }

    // The win waits for the end of the animation, so the blow is seen in full.
    void Punch() {
        Show("WinObj");
        Play("WinObj/SkeletonGraphicDa", "animation2")->Then(this, [this] { Win(); });
    }

    void Restore() override { Hide("Fail"); }
};

/// The back room: shake out the princess's bag, then keep your name off her score table.
class SceneTwo3149 final : public StageScene {
    static constexpr int kBagClue = 7;

    void Init() override {
        StageScene::Init();
        reviveForm = ReviveForm::TestThenBase;
        bubble_ = WireBubble();
        Conceal(kBagClue);
        // GetOrAdd lets the node work whether or not it already carries a DragItem.
        Prop("baobaoDrag")->GetOrAdd<DragItem>()->onEndDragCB.Add(this, &SceneTwo3149::ShakeBag);
        WireChooser([this] { Win(); }, &SceneTwo3149::FadeInFailure);
    }

    // Judged when the drag ends. A pull of {3, -4} does nothing, since 4 is not more than 4, and
    // the bag stays draggable for another try. A longer one gives the clue and disables the drag.
    void ShakeBag(const PointerEvent& event) {
        if (!HasMoved(event, 4)) return;
        Reveal(kBagClue);
        Show("baobao");
        Prop<DragItem>("baobaoDrag")->Disable();
    }

    // Both waits start together: the clues vanish at 1 s and the bubble speaks at 2 s. The
    // question is the bubble's own finish callback, so it follows the speech.
    void CheckCondition() override {
        if (!isAllCollect()) return;
        Wait(1s, [this] {
            for (const Ref<AButton>& clue : items) Hide(clue);
        });
        Wait(2s, [this] {
            Say(1);
            bubble_->ShowDialogue(Line(1).words, {.isOBO = true, .duaring = 4s},
                                  {this, &SceneTwo3149::ShowChooseWindow});
        });
    }

    void OnFailureShown() override {
        Say(0);
        Prop<Text>("Fail/Txt_des")->SetText(Line(0).words);
    }

    void Restore() override { RestoreChoice(); }

    Ref<NQiPaoWindow> bubble_;
};

/// The alley again: unmask the princess, and dress as the game's hero rather than answer either of them.
class SceneThree3149 final : public StageScene {
    enum class Speaker { Bully, Princess };

    // Clues 3 and 4 are hidden and come from the two flicks. The three pieces are wired disabled,
    // and they are the way to win.
    void Init() override {
        StageScene::Init();
        reviveForm = ReviveForm::TestThenBase;
        bullyBubble_ = WireBubble("Qipao");
        princessBubble_ = WireBubble("Qipao1");
        WireScare();
        for (const int clue : {0, 7}) OnTap(Clue(clue), [this, clue] { Quote(clue, Speaker::Bully); });
        for (const int clue : {2, 3}) OnTap(Clue(clue), [this, clue] { Quote(clue, Speaker::Princess); });
        WireFlick("toufaDrag", 3);
        WireFlick("qunziDrag", 4);
        Prop("lajitong/drag")->GetOrAdd<DragItem>()->onDragCB.Add(this, &SceneThree3149::PullAtBin);
        WirePiece("gaiziDrag", [this] { Swap("wo/shou", "wo/lajipan"); });
        WirePiece("toukuiDrag", [this] { Show("wo/toukui"); });
        WirePiece("gunziDrag", [this] { Show("wo/gunzi"); });
        // Both answers lose. Each names the line to speak and the one who attacks.
        WireChooser([this] { Answer(0, Speaker::Bully); }, [this] { Answer(1, Speaker::Princess); });
        Conceal(3, 4);
    }

    // Reads entry 0 of the clue's dialogueGroup, so a clue quoted here needs a clueItem with at
    // least one line. The princess speaks from the right.
    void Quote(int clue, Speaker speaker) const {
        const bool isRight = speaker == Speaker::Princess;
        (isRight ? princessBubble_ : bullyBubble_)
            ->ShowDialogue(Clue(clue)->Get<clueItem>()->dialogueGroup.at(0),
                           {.isOBO = true, .isRight = isRight});
    }

    // Acts during the drag, as soon as the pointer has gone more than 100 on one axis. Disabling
    // the item there keeps later drag events from collecting the clue twice.
    void WireFlick(PropId prop, int clue) {
        const Ref<DragItem> item = Prop(prop)->GetOrAdd<DragItem>();
        item->onDragCB.Add(this, [this, item, clue](const PointerEvent& event) {
            if (!HasMoved(event, 100)) return;
            item->returnBackAuto = false;
            item->Disable();
            const Vec2 travel = Travel(event);
            // Scales the travel to a length of 2000 in the same direction. {120, 50} is 130 long,
            // so it becomes about {1846, 769}. The length cannot be 0, because HasMoved has
            // already asked for more than 100.
            Prop(item)->TweenAnchored(Prop(item)->anchoredPosition + travel * (2000 / travel.Length()), 1s);
            Collect(clue);
            Quote(clue, Speaker::Princess);
        });
    }

    // Runs during the drag. Disabling the handle after the first pull beyond 10 stops the bin from
    // being opened again. The lid appears only here.
    void PullAtBin(const PointerEvent& event) {
        if (!HasMoved(event, 10)) return;
        Swap("lajitong/close", "lajitong/open");
        Prop<DragItem>("lajitong/drag")->Disable();
        Show("gaiziDrag");
    }

    // `putOn` changes the picture on the hero, then the dragged piece is hidden and counted. All
    // three share one drop area, so a drop at {0, -200} fits any of them.
    void WirePiece(PropId prop, const Step& putOn) {
        pieces_.push_back(OnDrop(prop, {.x = {-100, 100}, .y = {-406, -50}},
                                 [this, piece = Prop(prop), wear = putOn.OwnedBy(*this)] {
                                     wear();
                                     piece->Hide();
                                     ++equips;
                                     CheckEquip();
                                 }));
        pieces_.back()->Disable();
    }

    // The pieces are freed along with the question, so the player can dress up while the panel is
    // open.
    void CheckCondition() override {
        if (!isAllCollect()) return;
        for (const Ref<DragItem>& piece : pieces_) piece->Enable();
        Ask();
    }

    // Only the number counts, so the pieces can go on in any order. The third starts a 1 s fade,
    // and the win is called with 1 s more.
    void CheckEquip() {
        if (equips != 3) return;
        Show("WinObj");
        Fade("WinObj", 1, 1s).Then(this, [this] {
            Show("WinObj/Txt_des");
            Prop<Text>("WinObj/Txt_des")->SetText(Line(2).words);
            Win(1s);
        });
    }

    void Answer(int line, Speaker attacker) {
        Say(line);
        ShowAin(attacker == Speaker::Bully, Line(line));
    }

    // One panel serves both attackers, so each call must set both pictures. The failure comes 1 s
    // after the line: a line of 3 s gives 4 s.
    void ShowAin(bool isHunHun, const DialogueInfo& info) {
        failAni->ShowFailAin2(isHunHun ? 2s : 3s);
        Prop("Fail/Image1")->SetActive(isHunHun);
        Prop("Fail/Image2")->SetActive(!isHunHun);
        Prop<Text>("Fail/Obj_text/Txt_dialog")->SetText(info.words);
        Fail(info.time + 1s);
    }

    void Restore() override { RestoreChoice(); }

    Ref<NQiPaoWindow> bullyBubble_;
    Ref<NQiPaoWindow> princessBubble_;
    // Filled by WirePiece in Init, so that CheckCondition can enable them all later.
    std::vector<Ref<DragItem>> pieces_;
    // Restore does not reset it, so pieces put on before a lost answer still count.
    int equips = 0;
};

REGISTER_COMPONENT(SceneOne3149);
REGISTER_COMPONENT(SceneTwo3149);
REGISTER_COMPONENT(SceneThree3149).Method("PlayAudio", &SceneThree3149::PlayAudio);

}  // namespace
}  // namespace Kestrune
