// The Persimmon Inn as one script, for templates with a flat picture ("bg" directly under the scene) and no
// clue bar. It tells its scenes apart by their names, and never ends them: that is left to whoever calls
// `Init`.
#include <algorithm>

#include "engine/ui/layout.h"
#include "framework/ui/long_press_button.h"
#include "levelengine/room_scene.h"

namespace Kestrune {
namespace {

// Ties the buttons under "bg/Items", and a few nodes bound by hand, to one collecting path,
// ClickClueItem. That records the clue, starts its speech and its flight side by side, and then
// checks progress. Speech and clicks share isPlay: a click sets it and the end of Speak clears it.
// Init reads isNeedMove, so Load has to come first for the picture to slide.
class SceneObject final : public ANodelet {
public:
    void Init() {
        for (const Ref<AButton>& item : Child("bg/Items")->GetAllInChildren<AButton>())
            BindClue(item->GetNode());
        if (isNeedMove) MakePictureSlide();
        if (GetNode().Name() == "scene2") InitBedroom();
        if (GetNode().Name() == "scene3") InitCellar();
    }

    void Load(Fields& fields) override { fields.Read("isNeedMove", isNeedMove); }

private:
    void SetTap(std::string_view path, auto step) {
        Get<AButton>(path)->SetClickCallback(this, std::move(step));
    }

    void BindClue(Node& clue) {
        // The handler holds a Ref of its own, since the parameter is a reference that ends with
        // this call.
        clue.Get<AButton>()->SetClickCallback(this, [this, clue = Ref<Node>(clue)] { ClickClueItem(clue); });
    }

    void MakePictureSlide() {
        const Ref<Node> picture = Child("bg");
        picture->Add<DragItemPosX1>()->onDragCB.Add(this, [picture] {
            // A drag that leaves x at 60 is brought back to 49.
            picture->anchoredPosition.x = std::clamp(picture->anchoredPosition.x, -49.F, 49.F);
        });
    }

    void InitBedroom() {
        SetTap("Obj_tip1", [this] { Child("Obj_tip1")->Hide(); });
        SetTap("bg/images/Btnchuang", &SceneObject::ClickBtnChuang);
        SetTap("bg/images/BtnMatong", &SceneObject::ClickBtnMaTong);
        SetTap("bg/images/chuang", [this] { Child("Obj_tip")->Show(); });
        const Ref<LongPressButton> mat = Child("bg/images/Obj_dianzi")->GetOrAdd<LongPressButton>();
        mat->SetpPressTime(2s);
        mat->SetPinterUpCb(this, &SceneObject::SlideMat);
        // This clue sits outside "bg/Items", so the loop in Init does not reach it.
        BindClue(Child("Obj_tip/Obj_role"));
        BindClue(Child("bg/Items/Obj_jiaoyin"));
    }

    void InitCellar() {
        BindClue(Child("bg/Items/Obj_paizi1"));
        const Ref<Node> cloth = Child("bg/Obj_bu");
        cloth->Add<DragItem>()->onEndDragCB.Add(this, [this, cloth] {
            // The target is 18 units wide and 109 high; a release anywhere else leaves the cloth
            // showing and the clue unchanged.
            if (!DragItem::IsInArea(cloth, {.x = {-346, -328}, .y = {-37, 72}})) return;
            cloth->Hide();
            Child("bg/Items/Obj_paizi")->Hide();
            Child("bg/Items/Obj_paizi1")->Show();
        });
    }

    void ClickBtnChuang() {
        // Two taps only count; the third hides the button.
        if (++clickCount >= 3) Child("bg/images/Btnchuang")->Hide();
    }

    void ClickBtnMaTong() {
        Child("bg/images/Obj_toufa")->Show();
        Get<AButton>("bg/Items/Obj_matong")->Enable();
        Get<Image>("bg/Items/Obj_matong")->raycastTarget = true;
    }

    void SlideMat() {
        Child("bg/images/Obj_dianzi")->TweenLocalX(-235, 0.2s).Then(this, [this] {
            Get<AButton>("bg/Items/Obj_dao")->Enable();
        });
    }

    void ClickClueItem(const Ref<Node>& clue) {
        const std::string& name = clue->Name();
        if (name == "Obj_paizi" || isPlay || std::ranges::count(haveAddList, clue) > 0) return;
        haveAddList.push_back(clue);
        // Set before Speak starts, because Speak clears it: set afterwards, a clue with no lines
        // could leave clicking locked.
        isPlay = true;
        StartRoutine(Speak(clue->Get<clueItem>()->dialogueGroup));
        StartRoutine(Fly(clue));
        CheckCondation();
        if (name == "Obj_phone") Child("Obj_tip1")->Show();
        if (name == "Obj_role") {
            Child("Obj_tip")->Hide();
            Child("bg/Items/Obj_jiaoyin")->Show();
        }
        if (name == "Obj_jiaoyin") clue->Get<Image>()->Disable();
    }

    // Taken by value, so the coroutine keeps its lines across the waits. Each line takes 1.02 s,
    // so three lines block other clues for about 3.06 s.
    Routine Speak(std::vector<std::string> lines) {
        const Ref<Node> box = Child("Obj_text");
        const auto layout = box->Get<Engine::VerticalLayoutGroup>();
        for (const std::string& line : lines) {
            box->Get<Text>("Txt_dialog")->SetText(line);
            // Switching the layout off and on again around a short wait makes it arrange the box
            // for the new text.
            layout->Disable();
            box->Show();
            co_await 0.02s;
            layout->Enable();
            co_await 1s;
        }
        box->Hide();
        isPlay = false;
    }

    Routine Fly(Ref<Node> clue) {
        clue->Child(0)->Show();
        clue->TweenWorld(Child("Obj_target")->WorldPosition(), 0.3s);
        // The move takes 0.3 s, so the clue rests for 0.2 s before it shrinks.
        co_await 0.5s;
        clue->TweenScale(0.6F, 0.5s);
    }

    void CheckCondation() {
        // The new clue is already in the list, and repeats are refused, so the size equals ten at
        // just one click.
        if (GetNode().Name() == "scene2" && haveAddList.size() == 10) ShakeBed();
    }

    /// Four moves of 0.2 s, each of the first three followed by a wait of 0.2 s.
    void ShakeBed() {
        const Ref<Node> bed = Child("bg/images/chuang");
        // The bed's button is enabled after about 1.4 s: 0.8 s of moves and 0.6 s of waits.
        Sequence(*this)
            .AppendPaused({bed->TweenLocalY(-230, 0.2s), bed->TweenLocalY(-220, 0.2s),
                           bed->TweenLocalY(-230, 0.2s), bed->TweenLocalY(-220, 0.2s)},
                          0.2s)
            .AppendCallback({this, [bed] { bed->Get<AButton>()->Enable(); }});
    }

    /// The picture can be dragged a little to either side.
    bool isNeedMove = false;
    /// A clue's lines are showing, and no other can be collected.
    bool isPlay = false;
    int clickCount = 0;
    // Holds each collected clue once, in order of collection.
    std::vector<Ref<Node>> haveAddList;
};

REGISTER_COMPONENT(SceneObject).Method("Init", &SceneObject::Init);

}  // namespace
}  // namespace Kestrune
