/*
 * Builds node trees from YAML text and checks what comes out: positions, merged layers, error
 * messages, load order and the pictures a template names. Most tests put extra templates into the
 * in-memory files first, because Build and the loads look them up by path. Build instantiates at
 * once, whereas LoadAsync only queues an answer that Tick delivers. Sheet coordinates are pixels
 * from the top left corner with y down, while world positions count from the centre of the sheet
 * with y up.
 */
#include "engine/drawn_sheet.h"
#include "engine/ui/image.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsAt;
using TemplateTest = Testing::DrawnSheetTest;

// Lists the direct children in sibling order, so that a comparison with ElementsAre checks their
// order as well as their presence.
std::vector<std::string> ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (const auto& child : node.Children()) names.push_back(child->Name());
    return names;
}

TEST_F(TemplateTest, PicturesGoWhereTheyWereDrawn) {
    const auto root = Build(R"(
sheet: room
/Door: {art: door, hinge: [1100, 400], /Knob: {art: knob}}
/Moved: {art: door, place: [960, 540], /Knob: {art: knob}}
/Area: {box: [0, 0, 100, 50]}
/Prop: {art: knob, origin: {at: [1060, 640], reads: [-230, -210]}}
)");
    // The hinge, and not the middle of the picture, becomes the position of the node: pixel 1100,
    // 400 on a sheet centred at 960, 540 gives 140, 140. The picture itself stays centred on 240,
    // 140.
    const auto door = root->Child("Door");
    EXPECT_THAT(door->WorldBounds().Centre(), IsAt(240, 140));
    EXPECT_THAT(door->WorldPosition(), IsAt(140, 140));
    EXPECT_THAT(root->Child("Door/Knob")->WorldPosition(), IsAt(280, 130));
    // Placing the door at pixel 960, 540 puts its centre on the world origin, and the knob keeps
    // its drawn offset from that centre: 280 - 240 = 40 and 130 - 140 = -10.
    EXPECT_THAT(root->Child("Moved/Knob")->WorldPosition(), IsAt(40, -10));
    // The box is left, top, width, height. Its right edge is 100 - 960 = -860, and its top lies on
    // the upper edge of the sheet at 540.
    EXPECT_THAT(root->Child("Area")->WorldBounds().max, IsAt(-860, 540));

    const auto prop = root->Child("Prop");
    EXPECT_THAT(prop->WorldPosition(), IsAt(280, 130));
    // The origin only changes how anchoredPosition reads, not where the node is drawn. World 100,
    // -100 is pixel 1060, 640, the very point that is declared to read -230, -210.
    prop->SetWorldPosition({100, -100});
    EXPECT_THAT(prop->anchoredPosition, IsAt(-230, -210));
}

TEST_F(TemplateTest, BasesTakeParametersFromAnyLaterLayerAndSlotsTakeChildren) {
    // The value after the bar is a fallback: icon is null by default, so a clue that is given no
    // icon of its own shows its art there.
    files.Put("parts/clue.yaml", R"(
params: {hidden: false, icon: ~, framed: false}
Image: {enabled: $!hidden}
/icon: {art: $icon|art}
/frame: {if: $framed}
)");
    // Entries under clues become children of bg/Items, and each of them is built on the clue
    // template that lies beside this file.
    files.Put("parts/scene.yaml", R"(
params: {turn: 0}
slots: {clues: {path: bg/Items, each: ./clue}}
/bg: {rotation: $turn, /Items: }
/shield: {last: true}
/spare:
)");
    files.Put("parts/story.yaml", "{use: ./scene, clues: {Door: {art: door}}}");
    const auto root = Build(R"(
use: parts/story
sheet: room
turn: 5
clues:
  Door: {hidden: true, framed: true}
  Knob: {art: knob, icon: door}
/spare: {remove: true}
/panel:
/floor: {before: bg}
)");
    // The floor goes in front of bg by its own request, shield stays behind panel although panel
    // is added by a later layer, and spare is gone.
    EXPECT_THAT(ChildNames(root), ElementsAre("floor", "bg", "panel", "shield"));
    EXPECT_EQ(root->Child("bg")->rotation, 5);
    const auto items = root->Child("bg/Items");
    // Door gets its art from the story and its hidden flag from the outermost layer, so both
    // layers must have merged into one child before the clue reads its parameters.
    EXPECT_FALSE(items->Get<Image>("Door")->IsEnabled());
    EXPECT_TRUE(items->Get<Image>("Knob")->IsEnabled());
    EXPECT_THAT(ChildNames(items->Child("Door")), ElementsAre("icon", "frame"));
    EXPECT_THAT(ChildNames(items->Child("Knob")), ElementsAre("icon"));
    // Both icons show the door for different reasons: Door falls back to its art, while Knob names
    // the icon outright and keeps its own art out of it.
    EXPECT_EQ(items->Get<Image>("Door/icon")->sprite->name, "door");
    EXPECT_EQ(items->Get<Image>("Knob/icon")->sprite->name, "door");
}

TEST_F(TemplateTest, AMistakeNamesItsFileAndLineAndLeavesNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a: {art: window}", "there is no picture 'room#window'"},
        {"/a: {Imago: }", "'Imago' is not a key"},
        {"/a: {Image: {colour: red}}", "unknown field 'colour'"},
        {"/a: {Text: {text: one, two}}", "unknown field 'two'"},
        {"/a: {at: [1, up]}", "expected a number, not 'up'"},
        {"/a/b: {}", "there is no child 'a'"},
        {"/a: {use: nowhere}", "there is no template 'nowhere'"},
        {"/a: {rotation: $turn}", "there is no parameter 'turn'"},
        {"/a: {AudioSource: {clip: silence}}", "there is no sound 'silence'"},
        {"/a: {Button: {onClick: [{call: Door.Open}]}}", "'Door.Open' is not a registered method"},
        {"/a: {Button: {onClick: [{show: ^Cellar}]}}", "there is no node '^Cellar'"},
        {"/a: {Rig: {bones: [door], play: swing}}", "there is no animation 'swing'"},
        {"/a: {Rig: {animations: {a: {length: 1, arm: {x: 1}}}}}", "there is no 'arm' to animate"},
        {"/a: {at: [1, 2}", "illegal flow end"},
    };
    for (const auto& [line, complaint] : cases) {
        EXPECT_THAT([&] { Build(std::string("sheet: room\n") + line); },
                    testing::ThrowsMessage<Error>(HasSubstr(std::string(".yaml:2: ") + complaint)));
    }
    files.Put("loop.yaml", "/again: {use: loop}");
    EXPECT_THAT([&] { Build("use: loop"); }, testing::ThrowsMessage<Error>(HasSubstr("builds on itself")));
    // The failing builds share one root. A child left here would mean that some build had attached
    // nodes before it threw.
    EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(TemplateTest, ALoadAnswersInTheNextFrameAndATemplatePinsNoTexture) {
    // The braces in the catalogue stand for the part that varies, so Prefab/Door.prefab leads to
    // ui/Door. The Window key matches the pattern too, but no such file was put, and its answer is
    // null.
    files.Put("catalogue.yaml", R"("Prefab/{}.prefab": "ui/{}")");
    files.Put("ui/Door.yaml", "art: room#door");
    std::vector<Handle<Template>> answers;
    for (const char* key : {"Prefab/Door.prefab", "Prefab/Window.prefab"}) {
        GetRuntime().GetAssets().LoadAsync<Template>(
            key, {&Root(), [&](const Handle<Template>& found) { answers.push_back(found); }});
    }
    EXPECT_TRUE(answers.empty());
    Tick();
    ASSERT_THAT(answers, ElementsAre(testing::NotNull(), nullptr));

    const auto door = answers[0]->Instantiate();
    const std::weak_ptr<const Texture> texture = door->Get<Image>()->sprite->texture;
    door->Destroy();
    Tick();
    // The vector still holds the template at this point. The texture can only expire if the
    // template itself keeps no strong reference to it.
    EXPECT_TRUE(texture.expired());
}

TEST_F(TemplateTest, NamesThePicturesOfAnInstanceWithoutBuildingOne) {
    files.Put("ui/Door.yaml", R"(
sheet: room
art: door
Text: {text: knob}
/Plain: {Image: {color: "#102030"}}
/Knob: {Image: {sprite: room#knob}}
/Elsewhere: {RawImage: {texture: room#door}}
)");
    Assets& assets = GetRuntime().GetAssets();
    // Asking for a loaded template does not load it, so the result is empty until Load has run,
    // and afterwards it is the same handle.
    EXPECT_FALSE(assets.LoadedTemplate("ui/Door"));
    const Handle<Template> door = assets.Load<Template>("ui/Door");
    ASSERT_EQ(assets.LoadedTemplate("ui/Door"), door);

    const std::vector<Handle<Sprite>> pictures = assets.PicturesOf(*door);
    std::vector<std::string> named;
    for (const Handle<Sprite>& picture : pictures) named.push_back(picture->texture->file);
    // The text's word is an id of the sheet too; naming one picture too many is harmless.
    EXPECT_THAT(named, testing::IsSupersetOf({"door.png", "knob.png"}));
    // Together the two checks demand both files and allow no third, but they let a file appear
    // more than once.
    EXPECT_THAT(named, testing::Each(testing::AnyOf("door.png", "knob.png")));

    // An instance shows the very sprites, so that what was made ready is what is drawn.
    const auto instance = door->Instantiate();
    EXPECT_THAT(pictures, testing::Contains(instance->Get<Image>()->sprite));
    EXPECT_THAT(pictures, testing::Contains(instance->Get<Image>("Knob")->sprite));
}

TEST_F(TemplateTest, ALoadThatAnAnswerAsksForComesInTheSameFrameAfterIt) {
    files.Put("ui/Door.yaml", "{}");
    files.Put("ui/Window.yaml", "{}");
    Assets& assets = GetRuntime().GetAssets();
    std::vector<std::string> trail;
    // The answer runs after this call has returned, so key and next are captured by value. Only
    // trail, which outlives the Tick, is held by reference.
    const auto chain = [&](const std::string& key, auto next) {
        assets.LoadAsync<Template>(key, {&Root(), [&trail, key, next](const Handle<Template>&) {
                                             trail.push_back(key);
                                             next();
                                         }});
    };
    chain("ui/Door", [&] {
        chain("ui/Window", [&] { trail.emplace_back("answered"); });
        trail.emplace_back("asked");
    });
    Tick();
    // The second load is queued and not answered inside the call that asks for it, hence "asked"
    // before "ui/Window". One Tick still has to deliver both.
    EXPECT_THAT(trail, ElementsAre("ui/Door", "asked", "ui/Window", "answered"));
}

TEST_F(TemplateTest, ANodeKeepsItsPlaceInANewParentAndAFlatOneMapsNothing) {
    const auto root =
        Build("{/a: {at: [10, 20]}, /b: {at: [100, 0], scale: 2, rotation: 90}, /flat: {scale: [0, 1]}}");
    const auto a = root->Child("a");
    const Rect before = a->WorldBounds();
    // The new parent moves, doubles and turns its children, so the local values must change for
    // the world bounds to stay the same.
    a->SetParent(root->Child("b"), Keep::World);
    EXPECT_THAT(a->WorldBounds().min, IsAt(before.min.x, before.min.y));
    EXPECT_THAT(a->WorldBounds().max, IsAt(before.max.x, before.max.y));
    // A scale of zero on one axis has no inverse, and the conversion returns an empty result
    // instead of dividing by zero.
    EXPECT_FALSE(root->Child("flat")->WorldToLocal({}));
}

}  // namespace
