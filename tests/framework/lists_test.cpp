/*
 * Drives the list views, red dots and fitted labels through small node trees built from text. The
 * list tests hand in numbers with RefreshData and read them back from the active cells with Shown,
 * which ties what is displayed to what was asked for whichever cell shows it. The scroll tests
 * move the content by hand and then wait, since the view follows the scroll only as time passes.
 * The red dot and label tests call the setter and check the visible names or text right after it.
 */
#include <numeric>

#include "engine/scene/registry.h"
#include "framework/framework_test.h"
#include "framework/ui/aitem_list.h"
#include "framework/ui/atext.h"
#include "framework/ui/atoggle.h"
#include "framework/ui/avirtual_scroll_view.h"
#include "framework/ui/red_dot.h"

namespace Kestrune {
namespace {

struct NumberRenderer final : AItemRenderer<int> {
    // Counting the calls lets a test tell a cell that was left alone from one that was handed its
    // item again.
    void DataChange() override { ++redraws; }
    int redraws = 0;
};
REGISTER_COMPONENT(NumberRenderer);

std::vector<int> Numbers(int count, int first = 0) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

std::vector<int> Shown(const Node& parent) {
    std::vector<int> numbers;
    for (const auto& cell : parent.GetAllInChildren<NumberRenderer>()) numbers.push_back(cell->Data());
    // Reused cells need not stand in the order of their items, so the numbers are sorted before
    // they are compared.
    std::ranges::sort(numbers);
    return numbers;
}

struct Lists : FrameworkTest {
    Ref<AItemList> ItemList(const std::string& control) {
        // The model is inactive and stands beside the list, so it is neither shown nor counted
        // among the list's children.
        const auto list = Build("{/Model: {active: false, NumberRenderer: {}, Image: {}, " + control +
                                ": {}}, /List: {ToggleGroup: {}, AItemList: {itemGo: ../Model}}}")
                              ->Get<AItemList>("List");
        list->SetItemTap({&owner, [this](IAItemRenderer& cell) {
                              trail.push_back(std::to_string(cell.SubData().Or<int>()));
                          }});
        return list;
    }

    /// A view of 420 x 420.
    Ref<AVirtualScrollView> View(Axis direction, const std::string& layout,
                                 const std::string& cellSize = "[90, 90]") {
        const bool across = direction == Axis::Horizontal;
        // Doubled braces are literal ones for fmt. Pivot and position put the content's starting
        // edge on the view's edge: the top at y = 210 for a vertical view, the left at x = -210
        // for a horizontal one.
        return Build(fmt::format(R"(
size: [420, 420]
AVirtualScrollView: {{ItemRenderer: Model, horizontal: {}, vertical: {}}}
/Model: {{active: false, size: {}, NumberRenderer: {{}}}}
/Viewport:
  /Content: {{size: [420, 420], {}, {}}})",
                                 across, !across, cellSize,
                                 across ? "pivot: [0, 0.5], at: [-210, 0]" : "pivot: [0.5, 1], at: [0, 210]",
                                 layout))
            ->Get<AVirtualScrollView>();
    }
};

TEST_F(Lists, ItemListReusesItsIdleCellsAndTakesThemAlongWhenDestroyed) {
    const auto list = ItemList("AButton");
    Node& node = list->GetNode();
    list->RefreshData(Numbers(5));
    const auto cells = node.Children();
    list->RefreshData(Numbers(3, 10));
    // An empty optional leaves the current items as they are, which is why 10 to 12 still show.
    list->RefreshData(std::nullopt);
    EXPECT_EQ(Shown(node), Numbers(3, 10));
    // Surplus cells are switched off and also moved out of the list, so they do not count as its
    // children.
    EXPECT_FALSE(cells[3]->IsActiveSelf() || cells[3]->IsWithin(node));

    list->RefreshData(Numbers(6));
    EXPECT_EQ(Shown(node), Numbers(6));
    // Idle cells return at their former places before a new one is made for the sixth item.
    EXPECT_EQ(node.Child(3), cells[3]);
    EXPECT_EQ(node.Child(4), cells[4]);

    list->RefreshData(Numbers(1));
    node.Destroy();
    Tick();
    // The idle cell was no longer below the list, so destroying the node alone would not reach it;
    // the list has to destroy it too.
    EXPECT_FALSE(cells[4]);
}

TEST_F(Lists, ItemListReportsTapsOnButtonsAndToggles) {
    for (const std::string control : {"AButton", "AToggle"}) {
        const auto list = ItemList(control);
        const IAList::Items items{7, 8, 9};
        list->RefreshData(items);
        list->SetDefaultItemTap(0);
        // With three items, index 3 is out of range and reports nothing.
        list->SetDefaultItemTap(3);
        // Payloads match by identity, not by value: this new 8 is not the 8 in the list, while the
        // copy passed next is. Hence a button reports a single 8.
        list->SetDefaultItemTap(Payload{8});
        list->SetDefaultItemTap(items[1]);
        Tap(list->GetNode().Child(2));
        // A toggle also reports being switched off by its group.
        EXPECT_THAT(TakeTrail(), testing::Conditional(control == "AButton", ElementsAre("7", "8", "9"),
                                                      ElementsAre("7", "7", "8", "8", "9")));
        list->GetNode().DestroyNow();
    }
}

TEST_F(Lists, VirtualViewMovesOneWindowOfCellsAlongItsItems) {
    struct Case {
        Axis direction;
        std::string layout;
        int cells;
        int firstAfterScroll;
        float length;
        Vec2 firstCellAt;
    };
    using enum Axis;
    // A cell takes 90 + 10 = 100 units, so the length is 100 * 100 + 2 * 5 = 10010 in a line, and
    // 25 rows * 100 = 2500 in a grid of four across. Six rows of cells cover the 420 visible units
    // with one to spare.
    for (const Case& each : {
             Case{Vertical, "VerticalLayoutGroup: {spacing: 10, padding: 5}", 6, 2, 10010, {-160, 210}},
             Case{Horizontal, "HorizontalLayoutGroup: {spacing: 10, padding: 5}", 6, 2, 10010, {-210, 160}},
             Case{Vertical, "GridLayoutGroup: {spacing: 10}", 24, 8, 2500, {-165, 215}},
             Case{
                 Horizontal, "GridLayoutGroup: {spacing: 10, startAxis: Vertical}", 24, 8, 2500, {-215, 165}},
         }) {
        SCOPED_TRACE(each.layout);
        const auto view = View(each.direction, each.layout);
        Node& content = view->content;
        view->RefreshData(Numbers(100));
        EXPECT_EQ(Shown(content), Numbers(each.cells));
        EXPECT_EQ(Along(content.Size(), each.direction), each.length);

        // To move forward through the items the content goes up in a vertical view and left in a
        // horizontal one.
        const Vec2 forward = each.direction == Vertical ? Vec2{0, 1} : Vec2{-1, 0};
        content.anchoredPosition += forward * 250;
        Wait(0.1s);
        EXPECT_EQ(Shown(content), Numbers(each.cells, each.firstAfterScroll));
        const Node& first = content.Child(each.firstAfterScroll);
        // For the vertical line, item 2 has its centre 5 + 200 + 45 = 250 below the content's top,
        // which has moved to 210 + 250 = 460; that leaves y = 210.
        EXPECT_EQ(first.WorldPosition(), each.firstCellAt);
        // Child 2 showed item 2 before the scroll and still does, so it must not be drawn again.
        // Only the cells that left the window take new items.
        EXPECT_EQ(first.Get<NumberRenderer>()->redraws, 1);

        // Together with the first 250 this scrolls by the length less 420, exactly to the end,
        // where the window must stop at the last item.
        content.anchoredPosition += forward * (each.length - 670);
        Wait(0.1s);
        EXPECT_EQ(Shown(content), Numbers(each.cells, 100 - each.cells));
    }
}

TEST_F(Lists, VirtualViewHandsNewItemsToCellsThatStayPut) {
    const auto view = View(Axis::Vertical, "VerticalLayoutGroup: {}");
    for (const auto& items : {Numbers(5), Numbers(5, 20), Numbers(3, 40), Numbers(0), Numbers(4)}) {
        view->RefreshData(items);
        EXPECT_EQ(Shown(view->content), items);
    }
}

TEST_F(Lists, VirtualViewSurvivesCellsOfNoSizeOrWiderThanItself) {
    // Without size or spacing the step between rows is 0, by which 420 cannot be divided; one cell
    // is made. A cell of 500 fits no whole time across 420 but still gets a column, with two rows.
    for (const auto& [size, cells] : {std::pair{"[0, 0]", 1}, {"[500, 500]", 2}}) {
        const auto view = View(Axis::Vertical, "GridLayoutGroup: {}", size);
        view->RefreshData(Numbers(9));
        Wait(0.1s);
        EXPECT_EQ(Shown(view->content), Numbers(cells));
    }
}

using RedDots = FrameworkTest;

TEST_F(RedDots, ShowForTheirOwnFlagOrOneBelowAndForgetAnOldId) {
    RedDotManager& manager = RedDotManager::instance();
    manager.Init();
    const auto root =
        Build("{/top: {ARedDot: {DotId: 1}}, /leaf: {ARedDot: {DotId: 2}}, /none: {ARedDot: {}}}");
    const auto shown = [&] {
        std::string names;
        for (const auto& dot : root->GetAllInChildren<ARedDot>()) names += dot->GetNode().Name() + ' ';
        return names;
    };
    Tick();
    EXPECT_EQ(shown(), "");
    manager.SetAcive(2, true);
    EXPECT_EQ(shown(), "top leaf ");
    manager.SetAcive(2, false);
    EXPECT_EQ(shown(), "");
    manager.SetAcive(1, true);
    // A flag lights the dots above it but not those below, so the leaf stays dark.
    EXPECT_EQ(shown(), "top ");

    // Shown by hand, a dot stays until something refreshes it.
    root->Get<ARedDot>("leaf")->SetRedDotId(3);
    root->Child("leaf")->Show();
    root->Child("top")->DestroyNow();
    // The leaf now listens to id 3. A refresh through its old id 2 would hide it, as flag 3 is not
    // set, so its staying visible shows that the old tie is gone. The rise to id 1 must also cope
    // with the destroyed top dot.
    manager.SetAcive(2, true);
    EXPECT_EQ(shown(), "leaf ");
    manager.SetAcive(3, false);
    EXPECT_EQ(shown(), "");
}

using FittedText = FrameworkTest;

TEST_F(FittedText, CutsWhatIsTooWideBetweenCharacters) {
    const auto label = Build("{AText: {fontSize: 20, MaxWigth: 80}}")->Get<AText>();
    // At size 20 a digit or dot is 10 wide and a Chinese character 20. Eight digits fill the 80
    // exactly; five digits and three dots do too. Two Chinese characters and the dots take 70, and
    // a third would make 90.
    for (const auto& [given, shown] :
         {std::pair{"12345678", "12345678"}, {"123456789", "12345..."}, {"一二三四五", "一二..."}}) {
        label->SetText(given);
        EXPECT_EQ(label->GetText(), shown);
        EXPECT_EQ(label->IsMaxWidth(), label->GetText() != given);
    }
    // A limit of 0 means no limit.
    label->MaxWigth = 0;
    label->SetText("123456789");
    EXPECT_EQ(label->GetText(), "123456789");
}

}  // namespace
}  // namespace Kestrune
