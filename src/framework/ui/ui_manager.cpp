/*
 * Takes a page from its id to the screen and back. An opening request looks up the record, stores
 * the data in it, then loads a layout or reuses the page that is open; after the page's own
 * preload, the page goes into a layer and is initialised. Closing takes it out of the layer and
 * destroys it if its record says so. `loading_`, `preloading_` and `hiding_` hold the ids that are
 * in between, so that crossing requests can tell and the screen block gets lifted. `Init` comes
 * before any request, as it sets up the layers and the records.
 */
#include "framework/ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "framework/core/adr_res_manager.h"
#include "framework/ui/ui_popup.h"

namespace Kestrune {

using namespace Engine;

namespace {

// Blocks are not counted: the last of these two decides.
void Block() {
    Publish(EventId_ScreenBlock);
}

void Unblock() {
    Publish(EventId_ScreenUnblock);
}

/// How a page comes back when the one above it is popped.
PopupType Returning(PopupType type) {
    // A page that is uncovered comes back the opposite way: one that first came in `RightToLeft`
    // returns `LeftToRight`. Types without such a counterpart here are kept.
    switch (type) {
        case PopupType::RightToLeft: return PopupType::LeftToRight;
        case PopupType::BottomToTop: return PopupType::TopToBottom;
        default: return type;
    }
}

void InitViewGuarded(UIBase& page) {
    // The guard keeps an exception of the page's own code from skipping the steps that follow,
    // such as `ac` and the push.
    RunGuarded(page, [&] { page.AddLayer(); });
}

void LogOpening(const UIBase& page) {
    Log::Debug("open = {}", page.UiData->ClassName);
}

}  // namespace

void UIManager::Init(Node& root) {
    uiLayer.InitLayer(root);
    uiController.Init();
    // Making them starts their pumps.
    TimerManager::instance();
    PubSubManager::instance();
}

void UIManager::ShowViewAsync(int id, Payload data, PopupType popupType, Callback<> ac) {
    UIData* record = uiController.GetUIData(id);
    if (!record) return;
    // Must come before the page is looked up: a hide tween or slide-out left running would end by
    // closing the page that this call opens.
    FinishLeaving(id);
    record->Data = std::move(data);
    // The load under way uses the same record, so its page gets this newer data. The popup type
    // and `ac` of this call are dropped.
    if (loading_.contains(id)) return;

    const PageStep show{this, [this, popupType, ac = std::move(ac)](UIBase& page) {
                            // A page that is in a layer already gets no placement, whose end would
                            // lift the block, so the block is lifted here.
                            if (uiLayer.Holds(page)) {
                                Unblock();
                            } else {
                                Place(page, popupType);
                                UIPopup::AddPopup(page, popupType);
                            }
                            InitViewGuarded(page);
                            ac();
                        }};
    const Ref<UIBase> page = FindView(id);
    if (!page) return Load(*record, show);
    // `Load` raises its own block, so only the path for an existing page raises one here.
    Block();
    PreloadBlocked(page, show);
}

void UIManager::PushView(int id, Payload data, Callback<> ac) {
    UIData* record = uiController.GetUIData(id);
    // Unlike in `ShowViewAsync`, a request that comes during the load is dropped whole, its data
    // included.
    if (!record || loading_.contains(id)) return;
    FinishLeaving(id);
    // Matching the record is not enough: the entry of a destroyed page still names it, and such a
    // page has to be built again.
    const bool isOnTop = !UIStack.empty() && UIStack.back().record == record && IsLive(UIStack.back());
    // Compared before the next line overwrites the data that is on show.
    if (isOnTop && data.IsSameAs(record->Data)) return;
    record->Data = std::move(data);

    const Ref<UIBase> open = FindView(id);
    if (!open)
        return Load(*record, {this, [this, ac = std::move(ac)](UIBase& page) { PlaceAndPush(page, ac); }});
    // This preload raises no block, as the page may be on screen and in use. Only a page that has
    // to come in raises one, once its preload is done.
    Preload(open, {this, [this, ac = std::move(ac)](UIBase& page) {
                       LogOpening(page);
                       if (uiLayer.Holds(page)) return page.InitView();
                       Block();
                       PlaceAndPush(page, ac);
                   }});
}

void UIManager::PopView(Callback<> ac) {
    if (UIStack.empty()) return;
    const StackEntry left = UIStack.back();
    // Entries of destroyed pages beneath go too: with A, a destroyed B and C on the stack, popping
    // C leaves A on top.
    UIStack.pop_back();
    while (!UIStack.empty() && !IsLive(UIStack.back())) UIStack.pop_back();
    if (UIStack.empty()) return;

    if (IsLive(left)) RunGuarded(left.page, [&] { left.page->OnBack(); });
    // The stack is tested again because `OnBack` runs the page's own code, which may have changed
    // it.
    if (left.record->LayerType == LayerType::Panel || UIStack.empty()) return;
    const UIData& beneath = *UIStack.back().record;
    // The page beneath is shown with what the page left hands back, or with the data in that
    // page's record if the page is gone. Either replaces the data it had.
    ShowViewAsync(beneath.ID, left.page ? left.page->GetBackData() : left.record->Data,
                  Returning(beneath.PopupType), std::move(ac));
}

void UIManager::CloseView(int id, bool ani, PopupType type) {
    const Ref<UIBase> page = FindView(id);
    if (!page) return;
    if (!ani) return FinishClose(id);

    Block();
    // Has to precede `RemovePopup`: if the type comes out as `None`, `finish` runs inside that
    // call, and it closes only an id that it finds here.
    hiding_.insert(id);
    // What the page hides shows again once it has gone.
    PrepareToUncover(page->GetNode());
    // A popup is asked to close twice, by itself and by the pop that follows. The first tween to end closes
    // it.
    const auto finish = [this, id, page] {
        // By the end of the tween the id may belong to another page, or the same page may have
        // been opened again. Neither must be closed.
        if (FindView(id) == page && hiding_.contains(id)) FinishClose(id);
    };
    UIPopup::RemovePopup(page, type == PopupType::None ? page->UiData->PopupType : type, {this, finish});
}

void UIManager::FinishClose(int id) {
    const Ref<UIBase> page = FindView(id);
    if (!page) return;
    // The marks go before `TakeOut`, so that a request made by the page's own code there no longer
    // finds it hiding.
    const bool wasBlocking = StopWaitingFor(id);
    TakeOut(page);
    // A page that is not destroyed stays in `open_`, where the next request finds it and needs no
    // load.
    if (page->UiData->IsDestroy) Forget(page);
    // Since blocks are not counted, an unblock without a block of this page's own would free the
    // screen while another page still needs it shut.
    if (wasBlocking) Unblock();
}

void UIManager::FinishLeaving(int id) {
    // A page leaves either by its own hide tween, noted in `hiding_`, or by sliding out for
    // another page, which the layer tracks.
    if (hiding_.contains(id)) FinishClose(id);
    if (const auto sliding = uiLayer.SlidingOut(); sliding && sliding->UiData->ID == id)
        uiLayer.FinishSlideOut();
}

void UIManager::DestroyView(UIBase& ui) {
    // The marks belong to the id, so they are cleared only if this page still owns it. A successor
    // keeps its own.
    const bool wasBlocking = FindView(ui.UiData->ID) == &ui && StopWaitingFor(ui.UiData->ID);
    uiLayer.Holds(ui) ? TakeOut(ui) : ui.PreloadTimeout();
    Forget(ui);
    if (wasBlocking) Unblock();
}

void UIManager::DestroyView(int id) {
    if (const Ref<UIBase> page = FindView(id)) DestroyView(*page);
}

bool UIManager::StopWaitingFor(int id) {
    // Both sets must be cleared, hence `+`: with `||` the second erasure would be skipped whenever
    // the first had found the id.
    return preloading_.erase(id) + hiding_.erase(id) > 0;
}

void UIManager::TakeOut(UIBase& page) {
    // A tween left running would go on moving the node after it has left the layer.
    page.GetNode().KillTweens();
    uiLayer.RemoveLayer(page);
    RunGuarded(page, [&] { page.RmoveLayer(); });
}

void UIManager::Forget(UIBase& page) {
    // The id may have passed to a successor, whose entry must stay.
    if (FindView(page.UiData->ID) == &page) open_.erase(page.UiData->ID);
    page.GetNode().Destroy();
}

Ref<UIBase> UIManager::FindView(int id) const {
    const auto found = open_.find(id);
    return found == open_.end() ? nullptr : found->second;
}

bool UIManager::IsShowView(int id) const {
    const Ref<UIBase> page = FindView(id);
    return page && page->GetNode().IsActiveSelf();
}

// A page counts as destroyed from the moment it is forgotten, not only from the end of that frame: by then
// its id may belong to a successor.
bool UIManager::IsLive(const StackEntry& entry) const {
    return entry.page && FindView(entry.record->ID) == entry.page;
}

void UIManager::PreloadView(int id, const Callback<>& cb) {
    const UIData* record = uiController.GetUIData(id);
    if (!record || FindView(id)) return;
    // The slot is filled once, so a repeated call builds no second layout.
    if (!preloaded_[id]) preloaded_[id] = BuildLayout(*record);
    cb();
}

void UIManager::ShowView(int id, Payload data) {
    UIData* record = uiController.GetUIData(id);
    if (!record) return;
    FinishLeaving(id);
    record->Data = std::move(data);
    if (loading_.contains(id)) return;

    Ref<UIBase> open = FindView(id);
    if (!open) {
        // The exchange empties the slot: a prepared layout serves one page, and a later call
        // builds its own.
        const Ref<Node> ready = std::exchange(preloaded_[id], nullptr);
        open = Attach(ready ? ready : BuildLayout(*record), *record);
    }
    Preload(open, {this, [this](UIBase& page) {
                       LogOpening(page);
                       if (!uiLayer.Holds(page)) {
                           uiLayer.AddLayer(page);
                           UIPopup::AddPopup(page);
                       }
                       page.AddLayer();
                   }});
}

void UIManager::Load(UIData& record, const PageStep& then) {
    // Marked until the page is attached or the load fails, so that a second request for the id
    // does not build a second page.
    loading_.insert(record.ID);
    Block();
    const auto giveUp = [this, &record] {
        loading_.erase(record.ID);
        Unblock();
    };
    const auto arrive = [this, &record, then, giveUp](const Handle<Template>& layout) {
        Ref<UIBase> page;
        // `Attach` throws if the class is not a page. `page` then stays empty, which is how the
        // failure is noticed below.
        RunGuarded(this, [&] { page = Attach(layout->Instantiate(uiLayer.offstage), record); });
        if (!page) return giveUp();
        loading_.erase(record.ID);
        // The block from the start of the load stays up through the preload, and `then` sees to
        // lifting it.
        PreloadBlocked(page, then);
    };
    AdrRes::AdrResManager::LoadAssetAsync<Template>(record.PrefabPath, {this, arrive}, {this, giveUp});
}

Ref<Node> UIManager::BuildLayout(const UIData& record) const {
    const auto layout = Runtime::Current().GetAssets().Load<Template>(record.PrefabPath);
    // Callers use the result unchecked, so a missing layout has to end in an exception.
    if (!layout) throw Error("there is no layout {}", record.PrefabPath);
    return layout->Instantiate(uiLayer.offstage);
}

UIBase& UIManager::Attach(Node& layout, UIData& record) {
    // Inactive until it has its record, which `InitEvent` may read.
    layout.Hide();
    Ref<UIBase> page;
    try {
        page = layout.Add(record.ClassName).As<UIBase>();
        if (!page) throw Error("{} is not a page", record.ClassName);
    } catch (const Error&) {
        // Without this the layout would remain offstage with no page to own it.
        layout.Destroy();
        throw;
    }
    page->UiData = &record;
    layout.Show();
    // Entered last, so that `FindView` finds only pages that have their record and are active.
    open_[record.ID] = page;
    return page;
}

void UIManager::Preload(UIBase& page, const PageStep& then) {
    const int id = page.UiData->ID;
    // This continuation replaces any that the page still holds, and takes over the lifting of its block.
    RunPreload(page, {&page, [this, &page, then, id] {
                          if (preloading_.erase(id) > 0) Unblock();
                          then(page);
                      }});
}

void UIManager::PreloadBlocked(UIBase& page, const PageStep& then) {
    // Marked before the preload starts, because the continuation may run inside that call.
    preloading_.insert(page.UiData->ID);
    RunPreload(page, {&page, [this, &page, then] {
                          preloading_.erase(page.UiData->ID);
                          then(page);
                      }});
}

void UIManager::RunPreload(UIBase& page, Callback<> continuation) {
    try {
        page.Preload(std::move(continuation));
    } catch (const std::exception& exception) {
        ReportException(&page, exception);
        // The mark tells whether a block was raised for this page. If the continuation had begun,
        // the mark is gone and the block is no longer this function's to lift.
        if (preloading_.erase(page.UiData->ID) > 0) Unblock();
    }
}

void UIManager::Place(UIBase& page, PopupType type) {
    if (page.UiData->LayerType == LayerType::Sole && uiLayer.SlidingOut()) {
        // The end of that slide lifts the block, which this page still needs.
        uiLayer.FinishSlideOut();
        Block();
    }
    uiLayer.AddLayerAsync(page, type, {this, Unblock});
}

void UIManager::PlaceAndPush(UIBase& page, const Callback<>& ac) {
    Place(page, page.UiData->PopupType);
    // Comes after `Place`, so that the page is initialised in its layer. The push waits until
    // after `ac`, so during both calls the top of the stack is still the earlier entry.
    InitViewGuarded(page);
    UIPopup::AddPopup(page);
    ac();
    UIStack.push_back({page, page.UiData});
}

}  // namespace Kestrune
